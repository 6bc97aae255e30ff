import QtQuick
import ToyTrain

// The look of a button of the artwork: the round face with a glyph, or the wide pill ("pill",
// "leave") with a glyph or a label. It reports its taps; whoever shows it forwards them.
Item {
    id: root

    required property DisplayMetrics metrics
    property string kind: "round"
    property string icon: ""
    property string label: ""
    // Shows the pressed face while not pressed: a toggle that is on.
    property bool selected: false
    // The height; a round button is as wide as it is high, a pill as its picture or its label.
    property real sizeMm: Theme.childTargetMm
    readonly property bool round: root.kind === "round"
    readonly property bool pressed: area.pressed
    readonly property string look: !root.enabled ? "disabled" : root.pressed || root.selected ? "pressed" : "normal"

    signal tapped()

    width: root.round ? root.height : Math.max(root.height * 480 / 144, labelText.implicitWidth + root.height)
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
        // The leave button has no disabled picture of its own.
        source: Theme.picture("buttons/" + (root.kind === "leave" && root.look === "disabled" ? "pill" : root.kind) + "_" + root.look)
        sourceSize.width: root.width
        sourceSize.height: root.height
    }

    Image {
        id: glyph

        anchors.horizontalCenter: parent.horizontalCenter
        // The face's centre, lower when pressed (the face drops into its depth).
        y: root.round ? root.height * (124 + (root.pressed ? 12 : 0)) / 256 - glyph.height / 2
                      : root.height * (64 + (root.pressed ? 16 : 0)) / 144 - glyph.height / 2
        width: root.height * (root.round ? 0.62 : 0.7)
        height: glyph.width
        visible: root.icon !== "" && root.label === ""
        source: root.icon === "" ? "" : Theme.picture("icons/" + root.icon)
        sourceSize.width: glyph.width
        sourceSize.height: glyph.height
    }

    Text {
        id: labelText

        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height * (64 + (root.pressed ? 16 : 0)) / 144 - labelText.height / 2
        width: root.width - root.height * 0.8
        visible: root.label !== ""
        text: root.label
        textFormat: Text.PlainText
        color: Theme.ink
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.bold: true
        font.pixelSize: root.height * 0.36
    }

    MouseArea {
        id: area

        anchors.fill: parent
        onClicked: root.tapped()
    }
}
