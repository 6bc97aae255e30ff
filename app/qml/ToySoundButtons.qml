import QtQuick
import ToyTrain

// The sounds of the chosen toy: sounds 1 to 4 and the child's recording. Shown while the chosen
// toy has them; the buttons a toy lacks are hidden by their group.
SoundButtonRow {
    id: root

    required property SoundTargetSelection targetSelection

    visible: root.targetSelection.toySoundsPanelVisible
    buttonName: "toySoundButton"
    faces: [
        { colour: Theme.red, icon: "", mark: "1" },
        { colour: Theme.blue, icon: "", mark: "2" },
        { colour: Theme.grass, icon: "", mark: "3" },
        { colour: Theme.orange, icon: "", mark: "4" },
        { colour: Theme.cream, icon: "microphone", mark: "" }
    ]
}
