import QtQuick
import ToyTrain

// A dialog's running text, wrapped to its width; catalogue rich text shows its inline icons.
// Given a height to fit, a long text (a long language) shrinks to fit it, down to a least size;
// what is still too long grows beyond that height and scrolls with the dialog's body.
Text {
    id: root

    required property DisplayMetrics metrics
    property bool rich: false
    property real fitHeight: 0
    readonly property real fullSize: Theme.mm(root.metrics, Theme.textMm)
    readonly property real leastSize: Theme.mm(root.metrics, Theme.smallestTextMm)
    // A wrapped text's height grows about with the square of its letters' size.
    readonly property real fittingSize: measure.implicitHeight <= root.fitHeight ? root.fullSize
                                        : root.fullSize * Math.sqrt(root.fitHeight / measure.implicitHeight) * 0.95

    width: parent ? parent.width : 0
    height: Math.max(root.fitHeight, root.implicitHeight)
    textFormat: root.rich ? Text.RichText : Text.PlainText
    // Inline icons name their pictures relative to the artwork.
    baseUrl: Theme.art
    color: Theme.ink
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
    lineHeight: 1.1
    font.family: Theme.fontFamily
    font.pixelSize: root.fitHeight > 0 ? Math.max(root.leastSize, Math.min(root.fullSize, root.fittingSize)) : root.fullSize

    // The text at its full size, to measure how much it must shrink.
    Text {
        id: measure

        visible: false
        width: root.width
        text: root.text
        textFormat: root.textFormat
        baseUrl: root.baseUrl
        wrapMode: root.wrapMode
        lineHeight: root.lineHeight
        font.family: root.font.family
        font.pixelSize: root.fullSize
    }
}
