import QtQuick
import ToyTrain

// A dialog's running text, wrapped to its width at one size; catalogue rich text shows its inline
// icons. Whoever shows it picks the size that lets it fit (see `DialogBody`).
Text {
    id: root

    required property DisplayMetrics metrics
    property bool rich: false
    property real sizeMm: Theme.textMm

    width: parent ? parent.width : 0
    textFormat: root.rich ? Text.RichText : Text.PlainText
    // Inline icons name their pictures relative to the artwork.
    baseUrl: Theme.art
    color: Theme.ink
    linkColor: Theme.secondary
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
    font.family: Theme.fontFamily
    font.pixelSize: Theme.mm(root.metrics, root.sizeMm)
}
