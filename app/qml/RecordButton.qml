import QtQuick
import QtQuick.Shapes
import ToyTrain

// The press-and-hold record button: a big sunny microphone; while recording, a red face in a ring
// that fills up as the take runs. Pressing and releasing go to the button, which decides when a
// press counts.
Item {
    id: root

    required property AudioRecordButton button
    required property DisplayMetrics metrics
    readonly property bool recording: root.button.appearance === "Recording"
    readonly property real ringWidth: root.width * 0.09

    width: Theme.mm(root.metrics, Theme.buttonMm * 1.5)
    height: root.width
    visible: root.button.visible
    scale: area.pressed ? 0.94 : 1

    Behavior on scale {
        NumberAnimation {
            duration: Theme.tapMs
        }
    }

    // The background: the ring's empty track.
    Rectangle {
        id: track

        anchors.fill: parent
        radius: width / 2
        color: Theme.cream
        border.color: Theme.ink
        border.width: root.width * 0.03
        visible: root.recording
    }

    // The filling: the share of the take's longest length recorded so far.
    Shape {
        id: filling

        anchors.fill: parent
        visible: root.recording

        ShapePath {
            strokeColor: Theme.red
            strokeWidth: root.ringWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.width / 2 - root.ringWidth
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 360 * root.button.fillAmount
            }
        }
    }

    // The foreground: the face with the microphone.
    Image {
        id: face

        anchors.fill: parent
        source: Theme.picture("buttons/" + (area.pressed ? "round_pressed" : "round_normal"))
        sourceSize.width: face.width
        sourceSize.height: face.height
        visible: !root.recording
    }

    Rectangle {
        id: recordingFace

        anchors.fill: parent
        anchors.margins: root.ringWidth * 2
        radius: width / 2
        color: Theme.red
        border.color: Theme.ink
        border.width: root.width * 0.03
        visible: root.recording
    }

    Image {
        id: microphone

        anchors.centerIn: root.recording ? recordingFace : face
        width: root.width * (root.recording ? 0.42 : 0.6)
        height: width
        source: Theme.picture("icons/microphone")
        sourceSize.width: width
        sourceSize.height: height
    }

    Binding {
        target: root.button
        property: "dragThreshold"
        value: root.metrics.dragDistance
    }

    MouseArea {
        id: area

        anchors.fill: parent
        onPressed: mouse => root.button.pointerDown(mouse.x, mouse.y)
        onPositionChanged: mouse => root.button.pointerMoved(mouse.x, mouse.y)
        onReleased: root.button.pointerUp()
        onCanceled: root.button.pointerUp()
    }
}
