import QtQuick
import ToyTrain

// The station's sounds: Malmö, Berlin, London, Paris, New York, Tokyo, space and the child's
// recording. Shown while the station is the chosen toy.
SoundButtonRow {
    id: root

    required property SoundTargetSelection targetSelection

    visible: root.targetSelection.stationSoundsPanelVisible
    buttonName: "stationSoundButton"
    faces: [
        { colour: Theme.red, icon: "", mark: "1" },
        { colour: Theme.blue, icon: "", mark: "2" },
        { colour: Theme.grass, icon: "", mark: "3" },
        { colour: Theme.orange, icon: "", mark: "4" },
        { colour: Theme.violet, icon: "", mark: "5" },
        { colour: Theme.red, icon: "", mark: "6" },
        { colour: Theme.night, icon: "new_products", mark: "" },
        { colour: Theme.cream, icon: "microphone", mark: "" }
    ]
}
