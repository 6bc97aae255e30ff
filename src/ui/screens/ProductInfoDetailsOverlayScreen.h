#pragma once

#include <QObject>
#include <QString>

#include "ui/navigation/Overlay.h"
#include "ui/navigation/OverlayScreen.h"

namespace toytrain::screens {

/// The detailed product information. It has no positive outcome: its button and the back key
/// close it with `Cancel`.
class ProductInfoDetailsOverlayScreen : public QObject, public navigation::OverlayScreen {
    Q_OBJECT
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    Q_PROPERTY(QString content READ content NOTIFY textsChanged)

public:
    explicit ProductInfoDetailsOverlayScreen(navigation::Overlay* overlay) : _overlay(overlay) {}

    QString headline() const { return _headline; }
    QString content() const { return _content; }
    /// The picture sits below the text: its y position for the text's preferred height.
    Q_INVOKABLE double imageY(double contentTextHeight) const { return -52.0 - contentTextHeight; }
    /// The scroll content's height for the text's y position.
    Q_INVOKABLE double scrollContentHeight(double contentTextY) const;

    void Update() override;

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
    bool _closed = false;
};

}  // namespace toytrain::screens
