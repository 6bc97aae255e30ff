import QtQuick
import ToyTrain

// The four skin buttons: every sound of the engine at once to set 1, 2, 3 or 4, each with its
// set's picture.
SoundButtonRow {
    id: root

    buttonName: "skinButton"
}
