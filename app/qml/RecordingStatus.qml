import QtQuick
import ToyTrain

// The recording status panel: a cream bubble with a pulsing red light and the microphone while a
// take is recorded, the engine with the upload's progress bar while it is sent, and the voice
// stopped before the engine, with its words, when the train did not take the recording.
Rectangle {
    id: root

    required property RecordingAndTransmissionStatusDisplay display
    required property DisplayMetrics metrics
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)
    readonly property real iconSize: Theme.mm(root.metrics, Theme.buttonMm)
    readonly property bool transmitting: root.display.state === "Transmitting"
    readonly property bool notTaken: root.display.state === "NotTaken"

    width: content.width + 2 * root.margin
    height: content.height + 2 * root.margin
    radius: Theme.mm(root.metrics, Theme.cornerMm) * 2
    color: Theme.cream
    border.color: Theme.ink
    border.width: Theme.mm(root.metrics, 0.6)
    visible: root.display.statusPanelVisible

    Row {
        id: content

        anchors.centerIn: parent
        spacing: root.margin

        Rectangle {
            id: light

            anchors.verticalCenter: parent.verticalCenter
            width: root.iconSize * 0.45
            height: width
            radius: width / 2
            color: Theme.red
            border.color: Theme.ink
            border.width: root.border.width
            visible: !root.transmitting && !root.notTaken

            SequentialAnimation on opacity {
                running: light.visible
                loops: Animation.Infinite

                NumberAnimation {
                    to: 0.3
                    duration: Theme.slideMs
                }

                NumberAnimation {
                    to: 1
                    duration: Theme.slideMs
                }
            }
        }

        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: root.notTaken ? root.iconSize * 1.6 : root.iconSize
            height: width
            source: Theme.picture(root.notTaken ? "icons/recording_not_taken"
                                                : root.transmitting ? "icons/content_update" : "icons/microphone")
            sourceSize.width: width
            sourceSize.height: height
        }

        BodyText {
            id: recordingNotice

            objectName: "recordingNotice"
            anchors.verticalCenter: parent.verticalCenter
            width: root.iconSize * 5
            metrics: root.metrics
            visible: root.notTaken
            text: root.display.notice
        }

        Rectangle {
            id: progressBar

            objectName: "progressBar"
            anchors.verticalCenter: parent.verticalCenter
            width: root.iconSize * 4
            height: root.iconSize * 0.45
            radius: height / 2
            color: Theme.surface
            border.color: Theme.ink
            border.width: root.border.width
            visible: root.display.progressBarVisible

            Rectangle {
                id: progressFilling

                objectName: "progressFilling"
                x: progressBar.border.width
                anchors.verticalCenter: parent.verticalCenter
                height: progressBar.height - 2 * progressBar.border.width
                width: Math.max(progressFilling.height, (progressBar.width - 2 * progressBar.border.width) * root.display.progress)
                radius: height / 2
                color: Theme.grass
                visible: root.display.progress > 0
            }
        }
    }
}
