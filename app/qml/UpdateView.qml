import QtQuick
import ToyTrain

// The content update over the whole play screen: the title ("set n of m"), the picture of the
// set going to the engine and its progress bar; at the end the completed or the failure panel
// with the button back to play. Taps never reach the screen below while it shows.
Rectangle {
    id: root

    required property TrainUpdateView view
    required property DisplayMetrics metrics
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)
    // The picture of each set by the view's name for it.
    readonly property var previews: ({
        "depot": "toys/depot_workshop", "blazeTunnel": "toys/blaze_action_tunnel", "cascade": "toys/cascade_tunnel",
        "turnpike": "toys/wobble_tunnel", "moonlitStation": "toys/moonlit_station"
    })
    readonly property bool ended: root.view.completedVisible || root.view.failureVisible

    visible: root.view.visible
    color: Theme.sky

    MouseArea {
        anchors.fill: parent
    }

    Text {
        id: title

        objectName: "updateTitle"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: root.margin
        height: Theme.mm(root.metrics, Theme.headlineMm * 2)
        text: root.view.title
        textFormat: Text.PlainText
        color: Theme.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        fontSizeMode: Text.Fit
        minimumPixelSize: Theme.mm(root.metrics, Theme.textMm)
        font.family: Theme.fontFamily
        font.bold: true
        font.pixelSize: Theme.mm(root.metrics, Theme.headlineMm)
    }

    Image {
        id: preview

        objectName: "updatePreview"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: title.bottom
        anchors.bottom: bar.top
        anchors.margins: root.margin
        width: preview.height
        visible: root.view.previewImage !== "" && !root.ended
        source: root.view.previewImage === "" ? "" : Theme.picture(root.previews[root.view.previewImage] ?? "screens/engine")
        sourceSize.width: preview.width
        sourceSize.height: preview.height
    }

    Rectangle {
        id: bar

        objectName: "updateProgress"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.margin * 2
        width: root.width * 0.7
        height: Theme.mm(root.metrics, 8)
        visible: !root.ended
        radius: height / 2
        color: Theme.cream
        border.color: Theme.ink
        border.width: Theme.units(root.metrics, 10)

        Rectangle {
            id: filling

            x: bar.border.width
            y: bar.border.width
            height: bar.height - 2 * bar.border.width
            width: Math.max(filling.height, (bar.width - 2 * bar.border.width) * root.view.progress)
            visible: root.view.progress > 0
            radius: height / 2
            color: Theme.grass
        }
    }

    // The end: a picture for success or failure, the text, and the way back.
    Column {
        id: result

        objectName: root.view.completedVisible ? "updateCompleted" : "updateFailed"
        anchors.top: title.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: root.margin * 0.5
        width: Math.min(root.width - 2 * root.margin, Theme.mm(root.metrics, 150))
        visible: root.ended
        spacing: root.margin * 0.5

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.mm(root.metrics, 20)
            height: width
            source: Theme.picture(root.view.completedVisible ? "icons/content_update" : "icons/engine_error")
            sourceSize.width: width
            sourceSize.height: height
        }

        Text {
            width: parent.width
            height: Math.min(implicitHeight, result.height - Theme.mm(root.metrics, 20 + Theme.buttonMm) - 2 * result.spacing - root.margin)
            text: root.view.completedVisible ? root.view.completedText : root.view.failureText
            textFormat: Text.PlainText
            color: Theme.ink
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            fontSizeMode: Text.VerticalFit
            minimumPixelSize: Theme.mm(root.metrics, Theme.smallestTextMm)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.mm(root.metrics, Theme.textMm)
        }

        IconButton {
            objectName: "updateBackButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.view.buttonVisible
            metrics: root.metrics
            kind: "pill"
            sizeMm: Theme.buttonMm
            label: root.view.backButtonText

            onTapped: root.view.confirm()
        }
    }
}
