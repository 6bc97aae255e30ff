#pragma once

#include <QObject>
#include <QString>

#include "common/WeakSelf.h"
#include "engine/Task.h"
#include "ui/navigation/AbstractScreen.h"
#include "ui/navigation/Overlay.h"

namespace toytrain::screens {

/// Explains the permissions and, on confirm, asks for Bluetooth and then the microphone; both
/// answers lead on, to the one-time product information or the main menu.
class PermissionsScreen : public QObject, public navigation::AbstractScreen {
    Q_OBJECT
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    Q_PROPERTY(QString content READ content NOTIFY textsChanged)

public:
    /// Game-time seconds between the last answer and moving on.
    static constexpr float NavigateDelaySeconds = 0.5f;
    /// The scroll content is the text's height plus this.
    static constexpr double ScrollContentPadding = 50.0;

    explicit PermissionsScreen(navigation::Overlay* overlay) : _overlay(overlay) {}
    ~PermissionsScreen() override { _self.End(); }

    QString headline() const { return _headline; }
    QString content() const { return _content; }
    Q_INVOKABLE double scrollContentHeight(double contentTextHeight) const
    {
        return contentTextHeight + ScrollContentPadding;
    }

signals:
    void textsChanged();

protected:
    void Wake() override;
    void Localize() override;

private:
    /// Acts once: the confirm button stays off while the requests run, so a second tap starts
    /// no second chain.
    void OnConfirmClicked();
    void OnBluetoothAnswered(bool granted);
    void OnMicrophoneAnswered(bool granted);
    engine::Task NavigateAfterDelay();
    void Navigate();

    navigation::Overlay* const _overlay;
    QString _headline;
    QString _content;
    /// The answers come in later frames, perhaps after the screen went.
    common::WeakSelf<PermissionsScreen> _self{this};
};

}  // namespace toytrain::screens
