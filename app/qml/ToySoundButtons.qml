import QtQuick
import ToyTrain

// The sounds of the chosen toy: sounds 1 to 4 and the child's recording. Shown while the chosen
// toy has them; the buttons a toy lacks are hidden by their group.
SoundButtonRow {
    id: root

    required property SoundTargetSelection targetSelection

    visible: root.targetSelection.toySoundsPanelVisible
    buttonName: "toySoundButton"
}
