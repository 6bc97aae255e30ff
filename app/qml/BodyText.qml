import QtQuick
import ToyTrain

// A dialog's running text, wrapped to its width; catalogue rich text shows its inline icons.
Text {
    id: root

    required property DisplayMetrics metrics
    property bool rich: false

    width: parent ? parent.width : 0
    textFormat: root.rich ? Text.RichText : Text.PlainText
    // Inline icons name their pictures relative to the artwork.
    baseUrl: Theme.art
    color: Theme.ink
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    lineHeight: 1.1
    font.family: Theme.fontFamily
    font.pixelSize: Theme.mm(root.metrics, Theme.textMm)
}
