import QtQuick
import ToyTrain

// A button of the artwork: the round face with a glyph, or the wide pill ("pill", "leave") with
// a glyph. A tap goes to the C++ button; the button's state picks the picture. Without a button
// it does not show.
Item {
    id: root

    required property ScreenButton button
    required property DisplayMetrics metrics
    property string kind: "round"
    property string icon: ""
    // The height; a round button is as wide as it is high, a pill as its picture.
    property real sizeMm: Theme.childTargetMm
    readonly property bool round: root.kind === "round"
    readonly property bool pressed: area.pressed
    readonly property string look: !root.enabled ? "disabled" : root.pressed ? "pressed" : "normal"

    width: root.round ? root.height : root.height * 480 / 144
    height: Theme.mm(root.metrics, root.sizeMm)
    visible: root.button?.visible ?? false
    enabled: root.button?.enabled ?? false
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
        visible: root.icon !== ""
        source: root.icon === "" ? "" : Theme.picture("icons/" + root.icon)
        sourceSize.width: glyph.width
        sourceSize.height: glyph.height
    }

    MouseArea {
        id: area

        anchors.fill: parent
        onClicked: root.button?.tap()
    }
}
