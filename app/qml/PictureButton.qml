import QtQuick
import ToyTrain

// A button of the artwork: the round face with a glyph, or a wide pill ("pill", "leave") with a
// glyph and a label. A tap goes to the C++ button; the button's state picks the picture. Without
// a button it does not show.
Item {
    id: root

    required property ScreenButton button
    required property DisplayMetrics metrics
    property string kind: "round"
    property string icon: ""
    property string label: ""
    // The height; a round button is as wide as it is high.
    property real sizeMm: Theme.childTargetMm
    readonly property bool round: root.kind === "round"
    readonly property bool pressed: area.pressed
    readonly property string look: !root.enabled ? "disabled" : root.pressed ? "pressed" : "normal"
    // The leave button has no disabled picture of its own.
    readonly property url pillPicture: Theme.picture("buttons/" + (root.kind === "leave" && root.look === "disabled" ? "pill" : root.kind) + "_" + root.look)

    width: root.round ? root.height : Math.max(root.height * 480 / 144, caption.implicitWidth + root.height * 1.6)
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
        visible: root.round
        source: Theme.picture("buttons/round_" + root.look)
        sourceSize.width: root.width
        sourceSize.height: root.height
    }

    // A pill wider than its picture: the picture's left half and its right half, each filling
    // its half of the button, so that the ends keep their shape.
    Item {
        id: leftHalf

        x: 0
        width: root.width / 2
        height: root.height
        visible: !root.round
        clip: true

        Image {
            x: 0
            width: root.height * 480 / 144
            height: root.height
            source: root.pillPicture
            sourceSize.width: width
            sourceSize.height: height
        }
    }

    Item {
        id: rightHalf

        x: root.width / 2
        width: root.width / 2
        height: root.height
        visible: !root.round
        clip: true

        Image {
            x: rightHalf.width - width
            width: root.height * 480 / 144
            height: root.height
            source: root.pillPicture
            sourceSize.width: width
            sourceSize.height: height
        }
    }

    Row {
        id: content

        anchors.horizontalCenter: parent.horizontalCenter
        // The face's centre, lower when pressed (the face drops into its depth).
        y: root.round ? root.height * (124 + (root.pressed ? 12 : 0)) / 256 - content.height / 2
                      : root.height * (64 + (root.pressed ? 16 : 0)) / 144 - content.height / 2
        spacing: root.height * 0.1

        Image {
            id: glyph

            anchors.verticalCenter: parent.verticalCenter
            width: root.height * (root.round ? 0.62 : 0.7)
            height: glyph.width
            visible: root.icon !== ""
            source: root.icon === "" ? "" : Theme.picture("icons/" + root.icon)
            sourceSize.width: glyph.width
            sourceSize.height: glyph.height
        }

        Text {
            id: caption

            anchors.verticalCenter: parent.verticalCenter
            visible: root.label !== ""
            text: root.label
            color: Theme.textOnPrimary
            style: Text.Outline
            styleColor: Theme.ink
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: root.height * 0.36
        }
    }

    MouseArea {
        id: area

        anchors.fill: parent
        onClicked: root.button?.tap()
    }
}
