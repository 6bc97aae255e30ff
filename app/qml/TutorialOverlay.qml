pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import ToyTrain

// The first-run tutorial over the play screen: a shade with a rounded cut-out round the control
// the step explains, and a card beside it with the step's headline, message and the button that
// moves on. It reports where the explained controls stand and how tall the card is at the widths
// the tutorial offers; the tutorial places the cut-out and the card, in this item's pixels.
Item {
    id: root

    required property Tutorial tutorial
    required property DisplayMetrics metrics
    // The screen the explained controls are found in, by their objectNames.
    required property Item scene
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)
    readonly property rect hole: root.tutorial.maskRect
    readonly property real holeRadius: Math.min(Theme.mm(root.metrics, Theme.cornerMm * 2), root.hole.width / 2, root.hole.height / 2)
    readonly property TutorialStep current: root.tutorial.steps[root.tutorial.currentStep] as TutorialStep
    // The current step's card's heights at the widths the tutorial offers it.
    readonly property list<real> cardHeights: [below.height, above.height, right.height, left.height]

    visible: root.tutorial.visible

    // The item named `name` in `item` or below it, or null.
    function named(item: Item, name: string): Item {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = root.named(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    // The top left corner of `item` in the screen, from the places of the items it stands in, and
    // whether all of them show; a binding that calls this follows their moves.
    function cornerOf(item: Item): var {
        let x = 0;
        let y = 0;
        let shown = true;
        for (let at = item; at && at !== root.scene; at = at.parent) {
            x += at.x;
            y += at.y;
            shown = shown && at.visible && at.opacity > 0;
        }
        return {
            "x": x,
            "y": y,
            "shown": shown
        };
    }

    // Where `item` stands in this item, or an empty rectangle while it does not show.
    function placeOf(item: Item): rect {
        if (!item)
            return Qt.rect(0, 0, 0, 0);
        const corner = root.cornerOf(item);
        const origin = root.cornerOf(root);
        return corner.shown ? Qt.rect(corner.x - origin.x, corner.y - origin.y, item.width, item.height) : Qt.rect(0, 0, 0, 0);
    }

    // A step's card inside its border: the headline beside the room for the button that moves
    // on, the message below both, across the card; as high as they need.
    component CardContent: Item {
        id: cardContent

        required property DisplayMetrics metrics
        required property string headline
        required property string message
        readonly property real margin: Theme.mm(cardContent.metrics, Theme.marginMm)
        readonly property real buttonSize: Theme.mm(cardContent.metrics, Theme.childTargetMm)

        height: Math.max(headlineText.height, cardContent.buttonSize) + cardContent.margin * 0.5 + messageText.height + 2 * cardContent.margin

        Text {
            id: headlineText

            x: cardContent.margin
            y: cardContent.margin + Math.max(0, (cardContent.buttonSize - headlineText.height) / 2)
            width: Math.max(1, cardContent.width - 3 * cardContent.margin - cardContent.buttonSize)
            text: cardContent.headline
            textFormat: Text.PlainText
            color: Theme.ink
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: Theme.mm(cardContent.metrics, Theme.headlineMm * 0.8)
        }

        Text {
            id: messageText

            x: cardContent.margin
            y: cardContent.margin + Math.max(headlineText.height, cardContent.buttonSize) + cardContent.margin * 0.5
            width: Math.max(1, cardContent.width - 2 * cardContent.margin)
            text: cardContent.message
            textFormat: Text.PlainText
            color: Theme.ink
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.mm(cardContent.metrics, Theme.textMm)
        }
    }

    Binding {
        target: root.tutorial
        property: "area"
        value: Qt.rect(0, 0, root.width, root.height)
    }

    Binding {
        target: root.tutorial
        property: "spacing"
        value: root.margin
    }

    Binding {
        target: root.tutorial
        property: "cardMaxWidth"
        value: Theme.mm(root.metrics, 120)
    }

    Binding {
        when: root.current !== null
        target: root.tutorial
        property: "cardHeights"
        value: root.cardHeights
    }

    // The current step's texts at the card's width on each side of the cut-out, to measure.
    Item {
        visible: false

        CardContent {
            id: below

            width: root.tutorial.cardWidths[0] ?? 0
            metrics: root.metrics
            headline: root.current?.headline ?? ""
            message: root.current?.message ?? ""
        }

        CardContent {
            id: above

            width: root.tutorial.cardWidths[1] ?? 0
            metrics: root.metrics
            headline: root.current?.headline ?? ""
            message: root.current?.message ?? ""
        }

        CardContent {
            id: right

            width: root.tutorial.cardWidths[2] ?? 0
            metrics: root.metrics
            headline: root.current?.headline ?? ""
            message: root.current?.message ?? ""
        }

        CardContent {
            id: left

            width: root.tutorial.cardWidths[3] ?? 0
            metrics: root.metrics
            headline: root.current?.headline ?? ""
            message: root.current?.message ?? ""
        }
    }

    // The shade, one piece with the rounded cut-out as its hole, well past the edges; taps on it
    // stay on it.
    Shape {
        id: shade

        x: -root.width
        y: -root.height
        width: root.width * 3
        height: root.height * 3

        ShapePath {
            fillColor: Theme.shade
            fillRule: ShapePath.OddEvenFill
            strokeColor: "transparent"
            strokeWidth: 0
            startX: 0
            startY: 0

            PathLine {
                x: shade.width
                y: 0
            }

            PathLine {
                x: shade.width
                y: shade.height
            }

            PathLine {
                x: 0
                y: shade.height
            }

            PathLine {
                x: 0
                y: 0
            }

            PathMove {
                x: root.width + root.hole.x + root.holeRadius
                y: root.height + root.hole.y
            }

            PathLine {
                x: root.width + root.hole.x + root.hole.width - root.holeRadius
                y: root.height + root.hole.y
            }

            PathArc {
                x: root.width + root.hole.x + root.hole.width
                y: root.height + root.hole.y + root.holeRadius
                radiusX: root.holeRadius
                radiusY: root.holeRadius
            }

            PathLine {
                x: root.width + root.hole.x + root.hole.width
                y: root.height + root.hole.y + root.hole.height - root.holeRadius
            }

            PathArc {
                x: root.width + root.hole.x + root.hole.width - root.holeRadius
                y: root.height + root.hole.y + root.hole.height
                radiusX: root.holeRadius
                radiusY: root.holeRadius
            }

            PathLine {
                x: root.width + root.hole.x + root.holeRadius
                y: root.height + root.hole.y + root.hole.height
            }

            PathArc {
                x: root.width + root.hole.x
                y: root.height + root.hole.y + root.hole.height - root.holeRadius
                radiusX: root.holeRadius
                radiusY: root.holeRadius
            }

            PathLine {
                x: root.width + root.hole.x
                y: root.height + root.hole.y + root.holeRadius
            }

            PathArc {
                x: root.width + root.hole.x + root.holeRadius
                y: root.height + root.hole.y
                radiusX: root.holeRadius
                radiusY: root.holeRadius
            }
        }

        MouseArea {
            anchors.fill: parent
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
        visible: root.hole.width > 0 && root.hole.height > 0
        radius: root.holeRadius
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
            // The control this step explains, wherever the screen put it.
            readonly property Item explained: root.named(root.scene, tutorialStep.modelData.explainedItem)

            objectName: "tutorialStep" + tutorialStep.index
            x: root.tutorial.cardRect.x
            y: root.tutorial.cardRect.y
            width: root.tutorial.cardRect.width
            height: content.height
            visible: tutorialStep.modelData.visible
            radius: Theme.mm(root.metrics, Theme.cornerMm * 2)
            color: Theme.cream
            border.color: Theme.ink
            border.width: Theme.units(root.metrics, 10)

            Binding {
                target: tutorialStep.modelData
                property: "explainedRect"
                value: root.placeOf(tutorialStep.explained)
            }

            CardContent {
                id: content

                width: tutorialStep.width
                metrics: root.metrics
                headline: tutorialStep.modelData.headline
                message: tutorialStep.modelData.message
            }

            PictureButton {
                id: tutorialNextButton

                objectName: "tutorialNextButton" + tutorialStep.index
                anchors.right: parent.right
                anchors.rightMargin: root.margin
                anchors.top: parent.top
                anchors.topMargin: root.margin
                button: tutorialStep.modelData.button
                metrics: root.metrics
                icon: tutorialStep.index === cards.count - 1 ? "confirm" : "play"
            }
        }
    }
}
