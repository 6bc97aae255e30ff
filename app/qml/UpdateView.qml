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
    readonly property bool ended: root.view.completedVisible || root.view.failureVisible

    visible: root.view.visible
    color: Theme.sky

    MouseArea {
        anchors.fill: parent
    }

    Text {
        id: updateTitle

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
        id: updatePreview

        objectName: "updatePreview"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: updateTitle.bottom
        anchors.bottom: updateProgress.top
        anchors.margins: root.margin
        width: updatePreview.height
        visible: root.view.previewImage !== "" && !root.ended
        source: root.view.previewToy === "" ? "" : Theme.picture(Looks.toyPicture(root.view.previewToy))
        sourceSize.width: updatePreview.width
        sourceSize.height: updatePreview.height
    }

    Rectangle {
        id: updateProgress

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

            x: updateProgress.border.width
            y: updateProgress.border.width
            height: updateProgress.height - 2 * updateProgress.border.width
            width: Math.max(filling.height, (updateProgress.width - 2 * updateProgress.border.width) * root.view.progress)
            visible: root.view.progress > 0
            radius: height / 2
            color: Theme.grass
        }
    }

    // The end: a picture for success or failure, the text, and the way back.
    Item {
        id: result

        objectName: root.view.completedVisible ? "updateCompleted" : "updateFailed"
        anchors.top: updateTitle.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: root.margin
        width: Math.min(root.width - 2 * root.margin, Theme.mm(root.metrics, 150))
        visible: root.ended

        Image {
            id: resultPicture

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            width: Math.min(Theme.mm(root.metrics, 18), result.height * 0.35)
            height: resultPicture.width
            source: Theme.picture(root.view.completedVisible ? "icons/content_update" : "icons/engine_error")
            sourceSize.width: resultPicture.width
            sourceSize.height: resultPicture.height
        }

        Text {
            id: resultText

            anchors.top: resultPicture.bottom
            anchors.bottom: updateBackButton.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: root.margin * 0.5
            text: root.view.completedVisible ? root.view.completedText : root.view.failureText
            textFormat: Text.PlainText
            color: Theme.ink
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            minimumPixelSize: Theme.mm(root.metrics, Theme.smallestTextMm)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.mm(root.metrics, Theme.textMm)
        }

        // The completed panel's button is a tick; the failure's says where it goes.
        IconButton {
            id: updateBackButton

            objectName: "updateBackButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            visible: root.view.buttonVisible
            metrics: root.metrics
            kind: root.view.backButtonText === "" ? "round" : "pill"
            sizeMm: Theme.buttonMm
            icon: "confirm"
            label: root.view.backButtonText

            onTapped: root.view.confirm()
        }
    }
}
