import QtQuick
import ToyTrain

// Stop playing? The engine and the way home; the tick leaves the train, the cross plays on.
Item {
    id: root

    required property Overlay overlay
    required property ReallyDisconnectScreen screen
    required property DisplayMetrics metrics

    DialogFrame {
        id: dialog

        metrics: root.metrics
        panelWidth: Math.min(root.width * 0.7, Theme.mm(root.metrics, 90))
        panelHeight: root.height * 0.72
        footer: DialogButtons {
            overlay: root.overlay
            metrics: root.metrics
        }

        DialogBody {
            id: body

            metrics: root.metrics

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.max(0, (body.bodyHeight - height) / 2)
                spacing: Theme.mm(root.metrics, Theme.marginMm)

                Image {
                    width: height * 400 / 300
                    height: Theme.mm(root.metrics, 22)
                    source: Theme.picture("screens/engine")
                    sourceSize.width: width
                    sourceSize.height: height
                }

                // The way home, as the home buttons show it.
                Image {
                    id: homeFace

                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.mm(root.metrics, 16)
                    height: homeFace.width
                    source: Theme.picture("buttons/round_normal")
                    sourceSize.width: homeFace.width
                    sourceSize.height: homeFace.height

                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: parent.height * 124 / 256 - height / 2
                        width: parent.width * 0.62
                        height: width
                        source: Theme.picture("icons/home")
                        sourceSize.width: width
                        sourceSize.height: height
                    }
                }
            }
        }
    }
}
