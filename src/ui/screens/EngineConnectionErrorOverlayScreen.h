#pragma once

#include <QObject>
#include <QString>

#include "ui/navigation/Button.h"
#include "ui/navigation/ConnectionErrorOverlay.h"
#include "ui/navigation/Overlay.h"

namespace toytrain::screens {

/// The engine was not found, or the link to it was lost. Lost while playing (the play screen
/// was loaded when the dialog woke): no home button, and the confirm button looks like a leave
/// button. Confirm retries or leaves (the opener decides); the home button forgets a pending
/// factory reset or update and leads to the main menu, as does the back key.
class EngineConnectionErrorOverlayScreen : public QObject, public navigation::ConnectionErrorOverlay {
    Q_OBJECT
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    Q_PROPERTY(QString content READ content NOTIFY textsChanged)
    Q_PROPERTY(toytrain::navigation::Button* homeButton READ homeButton CONSTANT)
    /// The confirm button shows the leave pictures (normal, and pressed when pressed).
    Q_PROPERTY(bool confirmLooksLikeLeave READ isDisconnectError CONSTANT)

public:
    explicit EngineConnectionErrorOverlayScreen(navigation::Overlay* overlay);

    QString headline() const { return _headline; }
    QString content() const { return _content; }
    navigation::Button* homeButton() { return &_cornerHomeButton; }
    bool isDisconnectError() const { return _isDisconnectError; }
    /// The scroll content is the text's height plus 60.
    Q_INVOKABLE double scrollContentHeight(double contentTextHeight) const { return contentTextHeight + 60.0; }

signals:
    void textsChanged();

protected:
    void Wake() override;
    void Localize() override;

private:
    void OnConfirmClicked();
    void OnHomeButtonClicked();

    navigation::Overlay* const _overlay;
    navigation::Button _cornerHomeButton;
    QString _headline;
    QString _content;
    bool _isDisconnectError = false;
};

}  // namespace toytrain::screens
