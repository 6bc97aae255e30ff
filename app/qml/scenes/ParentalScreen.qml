import QtQuick
import QtQuick.Controls.Basic
import ToyTrain

// The parents' area: five options on one left edge, the new-products star on the update option
// when there is news; the cross in the corner closes it, and the card has no buttons below.
// Sized in millimetres: the options grow from the least adult target on a phone to roomier ones
// where the screen is tall, and the card fits round them. Where they do not fit the card, they
// scroll and show it with an indicator.
Item {
    id: root

    required property Overlay overlay
    required property ParentalScreen screen
    required property DisplayMetrics metrics

    // The screen's height, in millimetres.
    readonly property real heightMm: root.height / root.metrics.pixelsPerMm
    // The options: a tenth of the screen's height, from the least adult target up to 12 mm.
    readonly property real optionMm: Math.max(Theme.parentTargetMm, Math.min(12, root.heightMm * 0.1))
    readonly property real optionTextMm: Theme.textMm * Math.min(1.2, root.optionMm / Theme.parentTargetMm)
    readonly property real optionSpacing: Theme.mm(root.metrics, root.optionMm - Theme.parentTargetMm) * 0.5
    // The headline, on one line as high as the close button beside it.
    readonly property real headlineMm: Math.min(Theme.headlineMm, root.optionMm * 0.62)
    // The room below the options, above the card's trim.
    readonly property real bottomGap: dialog.margin * 0.25
    readonly property real indicatorWidth: Theme.mm(root.metrics, 2)
    // The widest option's width for its label on one line.
    readonly property real widestOption: Math.max(imprintAndPrivacyButton.naturalWidth, helpButton.naturalWidth,
                                                  factoryResetButton.naturalWidth, updateTrainButton.naturalWidth,
                                                  productInfoButton.naturalWidth)
    // The card's trim and margins round what it holds.
    readonly property real frameWidth: (Theme.dialogFrameTrim + Theme.dialogFrameTrimRight) * dialog.frameScale + dialog.margin
    readonly property real frameHeight: (Theme.dialogFrameTrim + Theme.dialogFrameTrimBottom) * dialog.frameScale + dialog.margin * 0.5
    readonly property real headlineWidth: headlineIcon.width + Theme.units(root.metrics, 30) + headline.implicitWidth
    readonly property real closeWidth: Theme.mm(root.metrics, root.optionMm)

    DialogFrame {
        id: dialog

        metrics: root.metrics
        panelWidth: Math.min(root.width - 2 * dialog.margin, Theme.mm(root.metrics, Theme.dialogWidthMm),
                             root.frameWidth + Math.max(root.widestOption + 2 * dialog.margin,
                                                        root.headlineWidth + 2 * (root.closeWidth + dialog.margin)))
        panelHeight: Math.min(root.height - dialog.margin * 0.5, root.frameHeight + header.height + column.height + root.bottomGap)
        header: DialogHeader {
            id: header

            metrics: root.metrics
            overlay: root.overlay
            targetMm: root.optionMm
            cancelIcon: "close"
            cancelInCorner: true

            Image {
                id: headlineIcon

                anchors.verticalCenter: headline.verticalCenter
                x: Math.max(0, header.width / 2 + dialog.unit * root.screen.headlineIconX(headline.contentWidth / dialog.unit) - headlineIcon.width)
                width: Theme.mm(root.metrics, root.headlineMm * 1.4)
                height: headlineIcon.width
                source: Theme.picture("icons/parents")
                sourceSize.width: headlineIcon.width
                sourceSize.height: headlineIcon.height
            }

            Text {
                id: headline

                objectName: "parentsHeadline"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(headline.implicitWidth, header.width - 2 * (root.closeWidth + headlineIcon.width + dialog.margin))
                height: header.height
                text: root.screen.headline
                textFormat: Text.PlainText
                color: Theme.ink
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.mm(root.metrics, Theme.textMm)
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: Theme.mm(root.metrics, root.headlineMm)
            }
        }
        Flickable {
            id: scroll

            readonly property bool overflows: scroll.contentHeight > scroll.height + 1

            objectName: "optionsScroll"
            anchors.fill: parent
            anchors.bottomMargin: root.bottomGap
            clip: true
            contentWidth: scroll.width
            contentHeight: column.height
            interactive: scroll.overflows
            boundsBehavior: Flickable.StopAtBounds

            ScrollIndicator.vertical: ScrollIndicator {
                id: indicator

                objectName: "optionsScrollIndicator"
                visible: scroll.overflows
                padding: 0

                contentItem: Rectangle {
                    implicitWidth: root.indicatorWidth
                    implicitHeight: root.indicatorWidth
                    radius: root.indicatorWidth / 2
                    color: Theme.orange
                    border.color: Theme.ink
                    border.width: Math.max(1, root.indicatorWidth * 0.2)
                }

                background: Rectangle {
                    implicitWidth: root.indicatorWidth
                    radius: root.indicatorWidth / 2
                    color: Theme.grey
                }
            }

            Item {
                id: options

                // Clear of the indicator when it shows.
                width: scroll.width - (scroll.overflows ? root.indicatorWidth + dialog.margin * 0.5 : 0)
                height: column.height

                Column {
                    id: column

                    x: dialog.unit * root.screen.buttonX(options.width / dialog.unit, Math.min(root.widestOption, options.width) / dialog.unit)
                    spacing: root.optionSpacing

                    ParentalOption {
                        id: imprintAndPrivacyButton

                        objectName: "imprintAndPrivacyButton"
                        button: root.screen.imprintAndPrivacyButton
                        metrics: root.metrics
                        maximumWidth: options.width
                        heightMm: root.optionMm
                        textMm: root.optionTextMm
                    }

                    ParentalOption {
                        id: helpButton

                        objectName: "helpButton"
                        button: root.screen.helpButton
                        metrics: root.metrics
                        maximumWidth: options.width
                        heightMm: root.optionMm
                        textMm: root.optionTextMm
                    }

                    ParentalOption {
                        id: factoryResetButton

                        objectName: "factoryResetButton"
                        button: root.screen.factoryResetButton
                        metrics: root.metrics
                        maximumWidth: options.width
                        heightMm: root.optionMm
                        textMm: root.optionTextMm
                    }

                    ParentalOption {
                        id: updateTrainButton

                        objectName: "updateTrainButton"
                        button: root.screen.updateTrainButton
                        metrics: root.metrics
                        maximumWidth: options.width
                        heightMm: root.optionMm
                        textMm: root.optionTextMm
                        marked: root.screen.newProductsMarkerVisible
                    }

                    ParentalOption {
                        id: productInfoButton

                        objectName: "productInfoButton"
                        button: root.screen.productInfoButton
                        metrics: root.metrics
                        maximumWidth: options.width
                        heightMm: root.optionMm
                        textMm: root.optionTextMm
                    }
                }
            }
        }
    }
}
