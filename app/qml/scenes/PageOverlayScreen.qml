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

    readonly property real textSize: Theme.mm(root.metrics, body.textItem.sizeMm)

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
            text: root.screen.headline
        }
        footer: DialogButtons {
            overlay: root.overlay
            metrics: root.metrics
            targetMm: Theme.parentTargetMm
        }

        DialogBody {
            id: body

            metrics: root.metrics
            room: dialog.contentRoom
            rich: true
            textName: "page"
            textMm: Theme.pageTextMm
            leastTextMm: Theme.pageTextMm
            textAlignment: Text.AlignLeft
            text: root.screen.body

            onTextChanged: body.scrollToTop()
        }
    }

    Connections {
        target: body.textItem

        function onLinkActivated(link: string) {
            root.screen.openLink(link);
        }
    }
}
