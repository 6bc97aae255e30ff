import QtQuick
import ToyTrain

// The look of a button of the artwork: the round sun-yellow face with a white glyph, orange and
// lower when pressed, grey when it cannot be pressed. It reports its taps; whoever shows it
// forwards them.
Item {
    id: root

    required property DisplayMetrics metrics
    property string icon: ""
    // Shows the pressed face while not pressed: a toggle that is on.
    property bool selected: false
    // The size; the face is as wide as it is high.
    property real sizeMm: Theme.childTargetMm
    readonly property bool pressed: area.pressed
    readonly property string look: !root.enabled ? "disabled" : root.pressed || root.selected ? "pressed" : "normal"

    signal tapped()

    width: root.height
    height: Theme.mm(root.metrics, root.sizeMm)
    scale: root.pressed ? 0.94 : 1

    Behavior on scale {
        NumberAnimation {
            duration: Theme.tapMs
        }
    }

    Image {
        id: face

        anchors.fill: parent
        source: Theme.picture("buttons/round_" + root.look)
        sourceSize.width: root.width
        sourceSize.height: root.height
    }

    Image {
        id: glyph

        anchors.horizontalCenter: parent.horizontalCenter
        // The face's centre, lower when pressed (the face drops into its depth).
        y: root.height * (124 + (root.pressed ? 12 : 0)) / 256 - glyph.height / 2
        width: root.height * 0.62
        height: glyph.width
        visible: root.icon !== ""
        source: root.icon === "" ? "" : Theme.picture("icons/" + root.icon)
        sourceSize.width: glyph.width
        sourceSize.height: glyph.height
    }

    MouseArea {
        id: area

        anchors.fill: parent
        onClicked: root.tapped()
    }
}
