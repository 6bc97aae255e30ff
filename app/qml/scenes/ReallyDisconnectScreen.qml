import QtQuick
import ToyTrain

// Stop playing? The engine and the house it goes home to, drawn as pictures, not as buttons; the
// tick leaves the train, the cross plays on.
Item {
    id: root

    required property Overlay overlay
    required property ReallyDisconnectScreen screen
    required property DisplayMetrics metrics

    DialogFrame {
        id: dialog

        metrics: root.metrics
        footer: DialogButtons {
            overlay: root.overlay
            metrics: root.metrics
        }

        DialogBody {
            metrics: root.metrics
            room: dialog.contentRoom
            pictureShown: true
            // The engine (400 by 300), a gap, and the house.
            pictureAspect: 4 / 3 + 0.15 + 0.75
            pictureMm: 26

            pictureItems: Item {
                anchors.fill: parent

                Image {
                    id: engine

                    width: engine.height * 4 / 3
                    height: parent.height
                    source: Theme.picture("screens/engine")
                    sourceSize.width: engine.width
                    sourceSize.height: engine.height
                }

                Image {
                    id: house

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.height * 0.75
                    height: house.width
                    source: Theme.picture("icons/home")
                    sourceSize.width: house.width
                    sourceSize.height: house.height
                }
            }
        }
    }
}
