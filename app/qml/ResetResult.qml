import QtQuick
import ToyTrain

// How the factory reset ended, as a dialog over the play screen: the reset's picture or the
// engine with its question mark, the headline, the text and the tick that closes it.
Item {
    id: root

    required property FactoryResetResultView view
    required property DisplayMetrics metrics

    visible: root.view.visible

    DialogFrame {
        id: dialog

        metrics: root.metrics
        header: DialogHeader {
            metrics: root.metrics
            text: root.view.headline
        }
        footer: DialogButtons {
            metrics: root.metrics
            confirmName: "resetResultButton"

            onConfirmed: root.view.confirm()
        }

        DialogBody {
            metrics: root.metrics
            room: dialog.contentRoom
            picture: root.view.succeeded ? "icons/factory_reset" : "icons/engine_error"
            text: root.view.content
        }
    }
}
