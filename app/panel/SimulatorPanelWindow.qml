import QtQuick
import QtQuick.Controls
import QtQuick.Window
import ToyTrain
import ToyTrain.Panel

// The simulated engine's own window: its track seen from above, and below it on the left its
// state, on the right its keys, the tags to pass, and the link faults.
Window {
    id: root

    required property SimulatorPanel panel

    width: 780
    height: 720
    visible: true
    title: "Simulated train engine"
    color: Theme.surface

    // A titled row of the panel's buttons.
    component ActionGroup: Column {
        id: group

        required property string title
        required property var actions

        spacing: 4

        Text {
            text: group.title
            font.bold: true
            color: Theme.text
        }

        Flow {
            width: group.width
            spacing: 6

            Repeater {
                model: group.actions

                delegate: Button {
                    id: action

                    required property SimulatorAction modelData

                    text: action.modelData.name
                    onClicked: action.modelData.trigger()
                }
            }
        }
    }

    TrackDrawing {
        id: trackDrawing

        objectName: "trackDrawing"
        x: 0
        y: 0
        width: root.width
        height: 400
        view: root.panel.track
    }

    Column {
        id: state

        anchors.left: parent.left
        anchors.top: trackDrawing.bottom
        anchors.margins: 12
        width: root.width / 2 - 18
        spacing: 8

        ActionGroup {
            width: state.width
            title: "Track"
            actions: root.panel.trackActions
        }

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
            width: state.width
            text: root.panel.description
            font.family: "DejaVu Sans Mono"
            font.pixelSize: 11
            wrapMode: Text.Wrap
            maximumLineCount: 11
            elide: Text.ElideRight
            color: Theme.text
        }
    }

    Column {
        anchors.right: parent.right
        anchors.top: trackDrawing.bottom
        anchors.margins: 12
        width: root.width / 2 - 18
        spacing: 10

        ActionGroup {
            width: parent.width
            title: "Keys"
            actions: root.panel.keys
        }

        ActionGroup {
            width: parent.width
            title: "Tags"
            actions: root.panel.tags
        }

        ActionGroup {
            width: parent.width
            title: root.panel.answering ? "Faults (answering after " + root.panel.answerDelaySeconds + " s)"
                                        : "Faults (not answering)"
            actions: root.panel.faults
        }
    }
}
