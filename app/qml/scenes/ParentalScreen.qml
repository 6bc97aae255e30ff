import QtQuick
import ToyTrain

// The parents' area: five options on one left edge, the new-products star when there is news;
// the cross closes it.
Item {
    id: root

    required property Overlay overlay
    required property ParentalScreen screen
    required property DisplayMetrics metrics

    DialogFrame {
        id: dialog

        metrics: root.metrics
        panelWidth: Math.min(root.width * 0.9, Theme.mm(root.metrics, Theme.dialogWidthMm))
        header: DialogHeader {
            id: header

            metrics: root.metrics
            overlay: root.overlay
            text: root.screen.headline
            icon: "icons/parents"
            iconOffset: dialog.unit * root.screen.headlineIconX(header.textWidth / dialog.unit)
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

            Item {
                id: options

                // The widest option's width: all share the left edge that centres it.
                readonly property real widest: Math.max(imprintAndPrivacyButton.width, helpButton.width, factoryResetButton.width,
                                                        updateTrainButton.width, productInfoButton.width)

                width: parent.width
                height: column.height

                Column {
                    id: column

                    x: dialog.unit * root.screen.buttonX(options.width / dialog.unit, options.widest / dialog.unit)
                    spacing: 0

                    ParentalOption {
                        id: imprintAndPrivacyButton

                        objectName: "imprintAndPrivacyButton"
                        button: root.screen.imprintAndPrivacyButton
                        metrics: root.metrics
                        maximumWidth: options.width
                    }

                    ParentalOption {
                        id: helpButton

                        objectName: "helpButton"
                        button: root.screen.helpButton
                        metrics: root.metrics
                        maximumWidth: options.width
                    }

                    ParentalOption {
                        id: factoryResetButton

                        objectName: "factoryResetButton"
                        button: root.screen.factoryResetButton
                        metrics: root.metrics
                        maximumWidth: options.width
                    }

                    ParentalOption {
                        id: updateTrainButton

                        objectName: "updateTrainButton"
                        button: root.screen.updateTrainButton
                        metrics: root.metrics
                        maximumWidth: options.width

                        Image {
                            id: newProductsAvailable

                            objectName: "newProductsAvailable"
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.left: parent.right
                            anchors.leftMargin: -parent.height * 0.3
                            width: parent.height * 0.8
                            height: newProductsAvailable.width
                            visible: root.screen.newProductsMarkerVisible
                            source: Theme.picture("icons/new_products")
                            sourceSize.width: newProductsAvailable.width
                            sourceSize.height: newProductsAvailable.height
                        }
                    }

                    ParentalOption {
                        id: productInfoButton

                        objectName: "productInfoButton"
                        button: root.screen.productInfoButton
                        metrics: root.metrics
                        maximumWidth: options.width
                    }
                }
            }
        }
    }
}
