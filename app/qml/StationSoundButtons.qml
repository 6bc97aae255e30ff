import QtQuick
import ToyTrain

// The station's sounds: Malmö, Berlin, London, Paris, New York, Tokyo, space and the child's
// recording. Shown while the station is the chosen toy.
SoundButtonRow {
    id: root

    required property SoundTargetSelection targetSelection

    visible: root.targetSelection.stationSoundsPanelVisible
    buttonName: "stationSoundButton"
}
