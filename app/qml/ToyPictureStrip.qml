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
            if (dragHandler.active)
                root.gallery.beginDragAtPixels(dragHandler.centroid.pressPosition.x);
            else
                root.gallery.endDrag();
        }
        onCentroidChanged: {
            if (dragHandler.active)
                root.gallery.dragToPixels(dragHandler.centroid.position.x);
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

            // The light-up: a disc over the toy, at the height of the canvas's middle. Made only
            // while lit: the software renderer keeps a round disc's picture as long as the disc
            // lives, a megabyte for each toy.
            Loader {
                active: picture.modelData.highlightAlpha > 0
                x: picture.width * Theme.galleryToyCentreX / Theme.galleryCanvasWidth - width / 2
                y: picture.height / 2 - height / 2
                width: picture.width * Theme.galleryLightWidth / Theme.galleryCanvasWidth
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
