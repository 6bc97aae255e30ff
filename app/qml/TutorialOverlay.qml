pragma ComponentBehavior: Bound

import QtQuick
import ToyTrain

// The first-run tutorial over the play screen: a shade with a cut-out round the part the step
// explains, and a card with the step's headline, message and the button that moves on. The
// cut-out is given in the layout's units (1920 by 1080) of this item.
Item {
    id: root

    required property Tutorial tutorial
    required property DisplayMetrics metrics
    // Where the parts the steps explain stand in this item, by step; a step without one keeps its
    // anchor from the layout.
    property var explainedRects: []
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)
    readonly property rect hole: Qt.rect(root.tutorial.maskRect.x * root.width / 1920, root.tutorial.maskRect.y * root.height / 1080,
                                         root.tutorial.maskRect.width * root.width / 1920,
                                         root.tutorial.maskRect.height * root.height / 1080)
    // The card goes where there is more room: above or below the cut-out.
    readonly property bool cardBelow: root.height - root.hole.y - root.hole.height > root.hole.y

    visible: root.tutorial.visible

    // A rectangle of this item in the layout's units.
    function inUnits(area: rect): rect {
        return Qt.rect(area.x * 1920 / root.width, area.y * 1080 / root.height, area.width * 1920 / root.width,
                       area.height * 1080 / root.height);
    }

    // The shade round the cut-out, in four pieces; taps on it stay on it.
    Repeater {
        model: [Qt.rect(-root.width, -root.height, root.width * 3, root.height + root.hole.y),
                Qt.rect(-root.width, root.hole.y + root.hole.height, root.width * 3, root.height * 2),
                Qt.rect(-root.width, root.hole.y, root.width + root.hole.x, root.hole.height),
                Qt.rect(root.hole.x + root.hole.width, root.hole.y, root.width * 2, root.hole.height)]

        delegate: Rectangle {
            required property rect modelData

            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            color: Theme.shade

            MouseArea {
                anchors.fill: parent
            }
        }
    }

    // The cut-out's frame, taking the taps meant for what lies under it as well.
    Rectangle {
        id: tutorialCutOut

        objectName: "tutorialCutOut"
        x: root.hole.x
        y: root.hole.y
        width: root.hole.width
        height: root.hole.height
        radius: Theme.mm(root.metrics, Theme.cornerMm * 2)
        color: "transparent"
        border.color: Theme.sun
        border.width: Theme.units(root.metrics, 14)

        MouseArea {
            anchors.fill: parent
        }
    }

    Repeater {
        id: cards

        // The linter has no type for a list of objects; QML reads it as a list of steps.
        model: root.tutorial.steps // qmllint disable

        delegate: Rectangle {
            id: tutorialStep

            required property TutorialStep modelData
            required property int index

            objectName: "tutorialStep" + tutorialStep.index
            anchors.horizontalCenter: parent.horizontalCenter
            y: root.cardBelow ? Math.min(root.hole.y + root.hole.height + root.margin, root.height - tutorialStep.height - root.margin)
                              : Math.max(root.margin, root.hole.y - tutorialStep.height - root.margin)
            width: Math.min(root.width - 2 * root.margin, Theme.mm(root.metrics, 120))
            height: texts.height + 2 * root.margin
            visible: tutorialStep.modelData.visible
            radius: Theme.mm(root.metrics, Theme.cornerMm * 2)
            color: Theme.cream
            border.color: Theme.ink
            border.width: Theme.units(root.metrics, 10)

            // The step's cut-out goes round the item it explains, wherever the layout put it.
            Binding {
                when: tutorialStep.index < root.explainedRects.length && root.width > 0 && root.height > 0
                target: tutorialStep.modelData
                property: "maskAnchor"
                value: root.inUnits(root.explainedRects[tutorialStep.index] ?? Qt.rect(0, 0, 0, 0))
            }

            Column {
                id: texts

                anchors.left: parent.left
                anchors.right: tutorialNextButton.left
                anchors.margins: root.margin
                anchors.verticalCenter: parent.verticalCenter
                spacing: root.margin * 0.25

                Text {
                    width: parent.width
                    text: tutorialStep.modelData.headline
                    textFormat: Text.PlainText
                    color: Theme.ink
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.bold: true
                    font.pixelSize: Theme.mm(root.metrics, Theme.headlineMm * 0.8)
                }

                Text {
                    width: parent.width
                    text: tutorialStep.modelData.message
                    textFormat: Text.PlainText
                    color: Theme.ink
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.mm(root.metrics, Theme.textMm)
                }
            }

            PictureButton {
                id: tutorialNextButton

                objectName: "tutorialNextButton" + tutorialStep.index
                anchors.right: parent.right
                anchors.rightMargin: root.margin
                anchors.verticalCenter: parent.verticalCenter
                button: tutorialStep.modelData.button
                metrics: root.metrics
                icon: tutorialStep.index === cards.count - 1 ? "confirm" : "play"
            }
        }
    }
}
