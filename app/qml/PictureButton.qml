import QtQuick
import ToyTrain

// A button of the artwork that belongs to a C++ button: a tap goes to it, its state picks the
// picture. Without a button it does not show.
IconButton {
    id: root

    required property ScreenButton button

    visible: root.button?.visible ?? false
    enabled: root.button?.enabled ?? false

    onTapped: root.button?.tap()
}
