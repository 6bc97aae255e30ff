import QtQuick
import ToyTrain

// The grown-ups' gate: hold the signal until it turns green. The ring fills a quarter every half
// second of holding; the screen itself times the hold and turns the light.
Item {
    id: root

    required property Overlay overlay
    required property ParentalCheckOverlayScreen screen
    required property DisplayMetrics metrics

    DialogFrame {
        id: dialog

        metrics: root.metrics
        header: DialogHeader {
            metrics: root.metrics
            text: root.screen.headline
        }
        footer: DialogButtons {
            overlay: root.overlay
            metrics: root.metrics
            targetMm: Theme.parentTargetMm
        }

        DialogBody {
            id: body

            metrics: root.metrics
            room: dialog.contentRoom
            // The light to hold stands where a dialog's picture stands.
            pictureShown: true
            pictureMm: 30
            text: root.screen.content

            pictureItems: Item {
                id: signalLight

                // Quarters of the ring held so far, 0 to 4; a quarter shows once it is complete.
                property real progress: 0
                readonly property int quarters: Math.floor(signalLight.progress)

                objectName: "signalLight"
                anchors.fill: parent

                Image {
                    id: light

                    anchors.fill: parent
                    source: Theme.picture(root.screen.signalLightGreen ? "gate/signal_light_green" : "gate/signal_light_red")
                    sourceSize.width: light.width
                    sourceSize.height: light.height
                }

                Image {
                    id: ring

                    anchors.fill: parent
                    visible: signalLight.quarters > 0 || root.screen.signalLightGreen
                    source: Theme.picture("gate/hold_progress_" + (root.screen.signalLightGreen ? 4 : Math.max(1, signalLight.quarters)))
                    sourceSize.width: ring.width
                    sourceSize.height: ring.height
                }

                NumberAnimation {
                    id: filling

                    target: signalLight
                    property: "progress"
                    from: 0
                    to: 4
                    duration: 2000
                }

                MouseArea {
                    anchors.fill: parent
                    onPressed: {
                        filling.restart();
                        root.screen.signalLightPressed();
                    }
                    onReleased: {
                        filling.stop();
                        signalLight.progress = 0;
                        root.screen.signalLightReleased();
                    }
                    onCanceled: {
                        filling.stop();
                        signalLight.progress = 0;
                        root.screen.signalLightReleased();
                    }
                }
            }
        }
    }
}
