#pragma once

#include <QObject>
#include <QString>

#include "ui/navigation/AbstractScreen.h"
#include "ui/navigation/Overlay.h"

namespace toytrain::screens {

/// The product information shown once per installation after the permissions; confirm leads to
/// the main menu.
class ProductInfoOverlayScreen : public QObject, public navigation::AbstractScreen {
    Q_OBJECT
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    Q_PROPERTY(QString content READ content NOTIFY textsChanged)

public:
    explicit ProductInfoOverlayScreen(navigation::Overlay* overlay) : _overlay(overlay) {}

    QString headline() const { return _headline; }
    QString content() const { return _content; }
    /// The picture sits below the text: its y position for the text's height.
    Q_INVOKABLE double imageY(double contentTextHeight) const { return 90.0 - contentTextHeight; }
    /// The scroll content's height for the picture's y position.
    Q_INVOKABLE double scrollContentHeight(double imageYPosition) const;

signals:
    void textsChanged();

protected:
    void Wake() override;
    void Localize() override;

private:
    void OnConfirmClicked();

    navigation::Overlay* const _overlay;
    QString _headline;
    QString _content;
};

}  // namespace toytrain::screens
