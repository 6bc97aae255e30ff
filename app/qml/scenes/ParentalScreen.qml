import QtQuick
import QtQuick.Controls.Basic
import ToyTrain

// The parents' area: five options on one left edge, the new-products star on the update option
// when there is news, and the cross on the card's lower edge where every dialog has its way out.
// Sized in millimetres: the options grow from the least adult target on a phone to roomier ones
// where the screen is tall, and the card fits round what it holds. Where the headline above the
// options leaves them too little height, it stands beside them, its picture above it; where even
// then they do not fit, they scroll and show it with an indicator.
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
    // One size for every option's label: the largest at which the longest still fits its line.
    readonly property real sharedTextMm: Math.min(imprintAndPrivacyButton.fittingTextMm, helpButton.fittingTextMm,
                                                  factoryResetButton.fittingTextMm, updateTrainButton.fittingTextMm,
                                                  productInfoButton.fittingTextMm)
    readonly property real optionSpacing: Theme.mm(root.metrics, root.optionMm - Theme.parentTargetMm) * 0.5
    // The headline: as large as a dialog's, on a phone a little smaller than an option.
    readonly property real headlineMm: Math.min(Theme.headlineMm, root.optionMm * 0.62)
    readonly property real gap: dialog.margin * 0.5
    readonly property real indicatorWidth: Theme.mm(root.metrics, 2)
    // The widest option's width for its label on one line.
    readonly property real widestOption: Math.max(imprintAndPrivacyButton.naturalWidth, helpButton.naturalWidth,
                                                  factoryResetButton.naturalWidth, updateTrainButton.naturalWidth,
                                                  productInfoButton.naturalWidth)
    // The room inside the card's trim, at the most.
    readonly property real roomWidth: dialog.largestWidth - dialog.insideLeft - dialog.insideRight
    // The headline above the options: its line, the picture left of it and as much again right
    // of it, so that it stays in the middle.
    readonly property real headlineAboveWidth: 2 * (headlineIcon.width + Theme.units(root.metrics, 30)) + headlineLine.width
    // Beside the options: as wide as its longest word (or the picture), at most a quarter of the
    // room; a longer word becomes smaller.
    readonly property real headlineBesideWidth: Math.min(root.roomWidth / 4, Math.max(headlineIcon.width, root.longestWord))
    // Its longest word at the full size (a Japanese headline is one word).
    readonly property real longestWord: headlineWords.implicitWidth
    // The headline stands beside the options when the card is too low for it above them.
    readonly property bool headlineBeside: headlineFont.height + root.gap + column.height > dialog.contentRoom
    readonly property real optionsRoom: root.headlineBeside ? root.roomWidth - root.headlineBesideWidth - root.gap : root.roomWidth

    // The headline's font at its full size.
    FontMetrics {
        id: headlineFont

        font.family: Theme.fontFamily
        font.bold: true
        font.pixelSize: Theme.mm(root.metrics, root.headlineMm)
    }

    // The headline on one line, measured.
    TextMetrics {
        id: headlineLine

        font: headlineFont.font
        text: root.screen.headline
    }

    // The headline a word a line, measured.
    Text {
        id: headlineWords

        visible: false
        text: root.screen.headline.split(" ").join("\n")
        textFormat: Text.PlainText
        font: headlineFont.font
    }

    DialogFrame {
        id: dialog

        metrics: root.metrics
        footer: DialogButtons {
            overlay: root.overlay
            metrics: root.metrics
            targetMm: Theme.parentTargetMm
        }

        Item {
            id: body

            anchors.fill: parent
            implicitWidth: root.headlineBeside ? root.headlineBesideWidth + root.gap + scroll.neededWidth
                                               : Math.max(root.headlineAboveWidth, scroll.neededWidth)
            implicitHeight: root.headlineBeside ? Math.max(headlineIcon.height + headline.implicitHeight, column.height)
                                                : headline.height + root.gap + column.height

            Image {
                id: headlineIcon

                readonly property real aboveX: body.width / 2 + dialog.unit * root.screen.headlineIconX(headline.contentWidth / dialog.unit) - headlineIcon.width

                x: root.headlineBeside ? (root.headlineBesideWidth - headlineIcon.width) / 2 : Math.max(0, headlineIcon.aboveX)
                y: root.headlineBeside ? 0 : (headline.height - headlineIcon.height) / 2
                width: Theme.mm(root.metrics, root.headlineMm * 1.4)
                height: headlineIcon.width
                source: Theme.picture("icons/parents")
                sourceSize.width: headlineIcon.width
                sourceSize.height: headlineIcon.height
            }

            Text {
                id: headline

                objectName: "parentsHeadline"
                x: root.headlineBeside ? 0 : (body.width - headline.width) / 2
                y: root.headlineBeside ? headlineIcon.height : 0
                width: root.headlineBeside ? root.headlineBesideWidth
                                           : Math.min(headlineLine.width + 1, body.width - 2 * (headlineIcon.width + root.gap))
                height: root.headlineBeside ? headline.implicitHeight : headlineFont.height
                text: root.screen.headline
                textFormat: Text.PlainText
                color: Theme.ink
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: root.headlineBeside ? Text.WordWrap : Text.NoWrap
                fontSizeMode: root.headlineBeside ? Text.FixedSize : Text.HorizontalFit
                minimumPixelSize: Theme.mm(root.metrics, Theme.textMm)
                font.family: Theme.fontFamily
                font.bold: true
                // Beside the options, smaller where its longest word is wider than its room.
                font.pixelSize: headlineFont.font.pixelSize * (root.headlineBeside ? Math.min(1, root.headlineBesideWidth / Math.max(1, root.longestWord)) : 1)
            }

            Flickable {
                id: scroll

                readonly property bool overflows: scroll.contentHeight > scroll.height + 1
                readonly property real indicatorRoom: scroll.overflows ? root.indicatorWidth + root.gap : 0
                // The width the options take: the widest, and the indicator when it shows.
                readonly property real neededWidth: Math.min(root.widestOption, root.optionsRoom - scroll.indicatorRoom) + scroll.indicatorRoom

                objectName: "optionsScroll"
                x: root.headlineBeside ? root.headlineBesideWidth + root.gap : 0
                y: root.headlineBeside ? 0 : headline.height + root.gap
                width: body.width - scroll.x
                height: body.height - scroll.y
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
                    width: scroll.width - scroll.indicatorRoom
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
                            preferredTextMm: root.optionTextMm
                            roomWidth: root.optionsRoom
                            textMm: root.sharedTextMm
                        }

                        ParentalOption {
                            id: helpButton

                            objectName: "helpButton"
                            button: root.screen.helpButton
                            metrics: root.metrics
                            maximumWidth: options.width
                            heightMm: root.optionMm
                            preferredTextMm: root.optionTextMm
                            roomWidth: root.optionsRoom
                            textMm: root.sharedTextMm
                        }

                        ParentalOption {
                            id: factoryResetButton

                            objectName: "factoryResetButton"
                            button: root.screen.factoryResetButton
                            metrics: root.metrics
                            maximumWidth: options.width
                            heightMm: root.optionMm
                            preferredTextMm: root.optionTextMm
                            roomWidth: root.optionsRoom
                            textMm: root.sharedTextMm
                        }

                        ParentalOption {
                            id: updateTrainButton

                            objectName: "updateTrainButton"
                            button: root.screen.updateTrainButton
                            metrics: root.metrics
                            maximumWidth: options.width
                            heightMm: root.optionMm
                            preferredTextMm: root.optionTextMm
                            roomWidth: root.optionsRoom
                            textMm: root.sharedTextMm
                            marked: root.screen.newProductsMarkerVisible
                        }

                        ParentalOption {
                            id: productInfoButton

                            objectName: "productInfoButton"
                            button: root.screen.productInfoButton
                            metrics: root.metrics
                            maximumWidth: options.width
                            heightMm: root.optionMm
                            preferredTextMm: root.optionTextMm
                            roomWidth: root.optionsRoom
                            textMm: root.sharedTextMm
                        }
                    }
                }
            }
        }
    }
}
