import QtQuick
import ToyTrain

// A page for grown-ups (help, privacy) in the app: its heading on top, its text scrolling below
// with the app's icons where it names buttons; the cross closes it. A tapped link goes to the
// screen, which shows another page here or hands an address out of the app to the browser.
Item {
    id: root

    required property Overlay overlay
    required property PageOverlayScreen screen
    required property DisplayMetrics metrics

    readonly property real textSize: Theme.mm(root.metrics, Theme.pageTextMm)

    // The icons are laid out as large as a line's letters and a little more.
    Binding {
        target: root.screen
        property: "iconPixels"
        value: Math.round(root.textSize * 1.6)
    }

    DialogFrame {
        id: dialog

        metrics: root.metrics
        header: DialogHeader {
            metrics: root.metrics
            overlay: root.overlay
            text: root.screen.headline
            targetMm: Theme.parentTargetMm
            cancelIcon: "close"
            cancelInCorner: true
        }
        footer: DialogButtons {
            overlay: root.overlay
            metrics: root.metrics
            targetMm: Theme.parentTargetMm
            cancelShown: false
        }

        DialogBody {
            id: body

            metrics: root.metrics
            scrollContentHeight: page.implicitHeight

            Text {
                id: page

                objectName: "page"
                width: parent.width
                text: root.screen.body
                textFormat: Text.RichText
                // The icons name their pictures relative to the artwork.
                baseUrl: Theme.art
                color: Theme.ink
                linkColor: Theme.secondary
                wrapMode: Text.Wrap
                lineHeight: 1.15
                font.family: Theme.fontFamily
                font.pixelSize: root.textSize

                onLinkActivated: link => root.screen.openLink(link)
                onTextChanged: body.scrollToTop()
            }
        }
    }
}
