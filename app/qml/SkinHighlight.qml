import QtQuick
import ToyTrain

// The skin mode's light-up: the toy the highlighting shows, faded in and out over the background
// picture as the highlighting's alpha says, at the size the fitter gives the background.
Item {
    id: root

    required property SoundSkinModeBackgroundHighlighting highlighting
    required property DisplayMetrics metrics
    readonly property real disc: Math.min(root.highlighting.pictureSize.width, root.highlighting.pictureSize.height) * 0.8

    Item {
        id: light

        anchors.centerIn: parent
        width: root.disc
        height: root.disc
        visible: root.highlighting.highlightPicture !== ""
        opacity: root.highlighting.highlightAlpha

        // A glow of white around the toy.
        Rectangle {
            anchors.centerIn: parent
            width: parent.width + Theme.mm(root.metrics, Theme.marginMm) * 2
            height: width
            radius: width / 2
            color: Theme.surface
            opacity: 0.7
        }

        Image {
            objectName: "highlightPicture"
            anchors.fill: parent
            source: root.highlighting.highlightPicture === "" ? "" : Theme.picture(root.highlighting.highlightPicture)
            sourceSize.width: width
            sourceSize.height: height
        }
    }
}
