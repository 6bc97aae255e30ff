import QtQuick
import ToyTrain

// The big toy pictures behind the expert view: each toy's full-screen artwork where the gallery
// puts it, at the fitter's size, its toy lit up white while a sound is chosen for it, over
// the background the gallery darkens near the moonlit toys. Neighbouring pictures join edge to
// edge. A swipe goes to the gallery; the strip moves only as the gallery places its pictures. The
// gallery and the fitter learn the visible area's size from here.
Item {
    id: root

    required property ToyGallery gallery
    required property AreaOfInterestFitter fitter
    // The pointer's last horizontal position during a swipe.
    property real lastDragX: 0

    clip: true
    enabled: root.gallery.interactable

    Binding {
        target: root.gallery
        property: "frameSize"
        value: Qt.size(root.width, root.height)
    }

    Binding {
        target: root.fitter
        property: "parentSize"
        value: Qt.size(root.width, root.height)
    }

    DragHandler {
        id: dragHandler

        target: null
        yAxis.enabled: false
        onActiveChanged: {
            if (dragHandler.active) {
                root.lastDragX = dragHandler.centroid.pressPosition.x;
                root.gallery.beginDrag();
            } else {
                root.gallery.endDrag();
            }
        }
        onCentroidChanged: {
            if (!dragHandler.active)
                return;
            root.gallery.drag(dragHandler.centroid.position.x - root.lastDragX);
            root.lastDragX = dragHandler.centroid.position.x;
        }
        onCanceled: root.gallery.cancelDrag()
    }

    Rectangle {
        id: background

        objectName: "background"
        anchors.fill: parent
        color: root.gallery.backgroundColor
    }

    Repeater {
        model: root.gallery.items

        // The 6.4 linter takes a delegate with required properties as cut off from this file's ids
        // (it cannot be told yet that they stay reachable, as they do at run time).
        // qmllint disable unqualified
        delegate: Item {
            id: picture

            required property GalleryItem modelData
            required property int index

            objectName: "picture" + picture.index
            x: picture.modelData.center.x - picture.width / 2
            y: picture.modelData.center.y - picture.height / 2
            width: picture.modelData.size.width
            height: picture.modelData.size.height
            // Pictures far outside the view are not drawn.
            visible: picture.x < root.width && picture.x + picture.width > 0

            Image {
                anchors.fill: parent
                // Only the pictures in view are drawn, so only they are kept.
                source: picture.visible ? Theme.picture(picture.modelData.picture) : ""
                sourceSize.width: picture.width
                sourceSize.height: picture.height
                opacity: picture.modelData.baseAlpha
            }

            // The light-up: a disc over the toy, which every gallery picture draws round
            // (880, 540) of its 1920 x 1080 canvas, about 440 wide (see the art's README).
            // Made only while lit: the software renderer keeps a round disc's picture as long as
            // the disc lives, a megabyte for each toy.
            Loader {
                active: picture.modelData.highlightAlpha > 0
                x: picture.width * 880 / 1920 - width / 2
                y: picture.height / 2 - height / 2
                width: picture.width * 560 / 1920
                height: width

                sourceComponent: Rectangle {
                    radius: width / 2
                    color: Theme.surface
                    // At its brightest the toy still shows through.
                    opacity: picture.modelData.highlightAlpha * 0.5
                }
            }
        }
        // qmllint enable unqualified
    }
}
