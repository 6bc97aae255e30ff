import QtQuick
import ToyTrain

// The play screen: the connected engine with its name and its link lamp, and the way home.
Item {
    id: root

    required property InGameScreen screen
    required property DisplayMetrics metrics
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)

    Image {
        id: background

        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: Theme.picture("backgrounds/main_menu")
        sourceSize.width: root.width
        sourceSize.height: root.height
    }

    PictureButton {
        id: homeButton

        objectName: "homeButton"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: root.margin
        button: root.screen.homeButton
        metrics: root.metrics
        icon: "home"
    }

    StatusLamp {
        id: lamp

        objectName: "lamp"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: root.margin
        metrics: root.metrics
        colour: root.screen.connectionState === "Connected" ? "green" : root.screen.connectionState === "Connecting" ? "white" : "red"
    }

    Column {
        anchors.centerIn: parent
        spacing: root.margin

        Image {
            id: engine

            anchors.horizontalCenter: parent.horizontalCenter
            height: root.height * 0.4
            width: engine.height * 400 / 300
            source: Theme.picture("screens/engine")
            sourceSize.width: engine.width
            sourceSize.height: engine.height
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(root.width * 0.8, trainName.implicitWidth + 2 * root.margin)
            height: trainName.implicitHeight + root.margin
            radius: height / 2
            color: Theme.cream
            border.color: Theme.ink
            border.width: Theme.units(root.metrics, 8)
            visible: root.screen.trainName !== ""

            Text {
                id: trainName

                objectName: "trainName"
                anchors.fill: parent
                anchors.leftMargin: root.margin
                anchors.rightMargin: root.margin
                text: root.screen.trainName
                textFormat: Text.PlainText
                color: Theme.ink
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: Theme.mm(root.metrics, Theme.headlineMm)
            }
        }
    }
}
