import QtQuick
import ToyTrain

// The four skin buttons: every sound of the engine at once to set 1, 2, 3 or 4.
SoundButtonRow {
    id: root

    buttonName: "skinButton"
    faces: [
        { colour: Theme.red, icon: "sound_skins", mark: "" },
        { colour: Theme.blue, icon: "sound_skins", mark: "" },
        { colour: Theme.grass, icon: "sound_skins", mark: "" },
        { colour: Theme.violet, icon: "sound_skins", mark: "" }
    ]
}
