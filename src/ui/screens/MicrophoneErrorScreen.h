#pragma once

#include <QObject>
#include <QString>

#include "ui/navigation/Overlay.h"
#include "ui/navigation/OverlayScreen.h"

namespace toytrain::screens {

/// The microphone may not be used. Confirm closes it with `Confirm`, on which the play screen
/// puts its recording display back to normal. The play screen's back-key rules apply while it
/// is open.
class MicrophoneErrorScreen : public QObject, public navigation::OverlayScreen {
    Q_OBJECT
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    Q_PROPERTY(QString content READ content NOTIFY textsChanged)

public:
    explicit MicrophoneErrorScreen(navigation::Overlay* overlay) : _overlay(overlay) {}

    QString headline() const { return _headline; }
    QString content() const { return _content; }
    /// The scroll content is the text's height plus 50.
    Q_INVOKABLE double scrollContentHeight(double contentTextHeight) const { return contentTextHeight + 50.0; }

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
