import QtQuick
import QtQuick.Controls
import QtQuick.Window
import ToyTrain

// The simulated engine's own window: its state, its keys and tags, and the link faults.
Window {
    id: root

    required property SimulatorPanel panel

    width: 560
    height: 620
    visible: true
    title: "Simulated train engine"
    color: Theme.surface

    Column {
        id: content

        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        Text {
            id: linkState

            objectName: "linkState"
            text: root.panel.connected ? "Link: connected" : "Link: not connected"
            font.bold: true
            color: root.panel.connected ? Theme.secondary : Theme.primary
        }

        Text {
            id: description

            objectName: "description"
            width: content.width
            text: root.panel.description
            font.family: "DejaVu Sans Mono"
            font.pixelSize: 12
            wrapMode: Text.Wrap
            color: Theme.text
        }

        Text {
            text: "Keys"
            font.bold: true
            color: Theme.text
        }

        Flow {
            width: content.width
            spacing: 6

            Repeater {
                model: root.panel.keys

                delegate: Button {
                    id: key

                    required property SimulatorAction modelData

                    text: key.modelData.name
                    onClicked: key.modelData.trigger()
                }
            }
        }

        Text {
            text: "Tags"
            font.bold: true
            color: Theme.text
        }

        Flow {
            width: content.width
            spacing: 6

            Repeater {
                model: root.panel.tags

                delegate: Button {
                    id: tag

                    required property SimulatorAction modelData

                    text: tag.modelData.name
                    onClicked: tag.modelData.trigger()
                }
            }
        }

        Text {
            text: root.panel.answering ? "Faults (answering after " + root.panel.answerDelaySeconds + " s)"
                                       : "Faults (not answering)"
            font.bold: true
            color: Theme.text
        }

        Flow {
            width: content.width
            spacing: 6

            Repeater {
                model: root.panel.faults

                delegate: Button {
                    id: fault

                    required property SimulatorAction modelData

                    text: fault.modelData.name
                    onClicked: fault.modelData.trigger()
                }
            }
        }
    }
}
