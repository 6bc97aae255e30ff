import QtQuick
import ToyTrain

// The skin mode's picture: the landscape with every toy, at the size the fitter gives it round the
// middle, and over it, exactly aligned, the light-up of the toy the highlighting shows, faded in
// and out as the highlighting's alpha says.
Item {
    id: root

    required property SoundSkinModeBackgroundHighlighting highlighting

    Item {
        id: picture

        anchors.centerIn: parent
        width: root.highlighting.pictureSize.width
        height: root.highlighting.pictureSize.height

        Image {
            objectName: "skinModeBackground"
            anchors.fill: parent
            source: Theme.picture(root.highlighting.backgroundPicture)
            sourceSize.width: picture.width
            sourceSize.height: picture.height
        }

        Item {
            id: light

            anchors.fill: parent
            visible: root.highlighting.highlightPicture !== ""
            opacity: root.highlighting.highlightAlpha

            Image {
                objectName: "highlightPicture"
                anchors.fill: parent
                source: root.highlighting.highlightPicture === "" ? "" : Theme.picture(root.highlighting.highlightPicture)
                sourceSize.width: picture.width
                sourceSize.height: picture.height
            }
        }
    }
}
