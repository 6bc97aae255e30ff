#pragma once

#include <QObject>
#include <QString>

#include "ui/navigation/Button.h"
#include "ui/navigation/ConnectionErrorOverlay.h"
#include "ui/navigation/Overlay.h"

namespace toytrain::screens {

/// Bluetooth could not be used (permission refused, or it did not start). Texts by where it
/// happened (while connecting, or with the play screen loaded) and by platform. Confirm tries
/// again; the home button and the back key lead to the main menu.
class BluetoothConnectionErrorOverlayScreen : public QObject, public navigation::ConnectionErrorOverlay {
    Q_OBJECT
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    Q_PROPERTY(QString content READ content NOTIFY textsChanged)
    Q_PROPERTY(toytrain::navigation::Button* homeButton READ homeButton CONSTANT)

public:
    explicit BluetoothConnectionErrorOverlayScreen(navigation::Overlay* overlay);

    QString headline() const { return _headline; }
    QString content() const { return _content; }
    navigation::Button* homeButton() { return &_homeButton; }
    /// The scroll content is the text's height plus 60.
    Q_INVOKABLE double scrollContentHeight(double contentTextHeight) const { return contentTextHeight + 60.0; }

signals:
    void textsChanged();

protected:
    void Wake() override;
    void Localize() override;

private:
    void OnConfirmClicked();
    void OnHomeButtonClicked() { CancelClicked(); }

    navigation::Overlay* const _overlay;
    navigation::Button _homeButton;
    QString _headline;
    QString _content;
};

}  // namespace toytrain::screens
