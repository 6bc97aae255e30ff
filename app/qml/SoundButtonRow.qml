import QtQuick
import ToyTrain

// A radio group of sound buttons in a row, or in as many rows as `columns` asks: the group's
// buttons in order, each with the face and size of its C++ button, so that the smallest is still
// a child's target.
Grid {
    id: root

    required property SoundButtonsSelectionGroup group
    required property DisplayMetrics metrics
    // The name of a button is this prefix and its position ("skinButton0").
    property string buttonName: "soundButton"
    readonly property real unit: targetScale.pixelsPerUnit

    columns: root.group.buttons.length
    spacing: Theme.mm(root.metrics, Theme.marginMm) / 2
    horizontalItemAlignment: Grid.AlignHCenter
    verticalItemAlignment: Grid.AlignVCenter

    TargetScale {
        id: targetScale

        metrics: root.metrics
        // A button next to the chosen one is not chosen, so it has the smaller size.
        smallest: (root.group.buttons[(root.group.selectedButtonIndex + 1) % root.group.buttons.length] as SoundSkinButton)?.size ?? 0
    }

    Repeater {
        model: root.group.buttons

        // The 6.4 linter takes a delegate with required properties as cut off from this file's ids
        // (it cannot be told yet that they stay reachable, as they do at run time).
        // qmllint disable unqualified
        delegate: SoundChoiceButton {
            id: choice

            required property SoundSkinButton modelData
            required property int index

            objectName: root.buttonName + choice.index
            button: choice.modelData
            metrics: root.metrics
            unit: root.unit
        }
        // qmllint enable unqualified
    }
}
