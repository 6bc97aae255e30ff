#pragma once

#include <cstdint>
#include <optional>

#include <QObject>

#include "common/WeakSelf.h"
#include "ui/navigation/AbstractScreen.h"
#include "ui/navigation/Button.h"

namespace toytrain::recording {
class RecordingAndTransmissionStatusDisplay;
}
namespace toytrain::remotecontrol {
class FactoryResetResultView;
class InGameCommunicationState;
class InGameScreenRemoteControl;
}  // namespace toytrain::remotecontrol

namespace toytrain::screens {

class Header;
class SafeAreaContainer;
class Tutorial;

/// The play screen's frame: wakes the tutorial and the safe areas, starts the header and the
/// sound selection, shows the tutorial on the first run, and answers the home button and the
/// back key. While a recording or an upload runs, its home button and the header's toggles do
/// not respond; a record button pressed without the microphone permission opens the microphone
/// dialog with the error sound, whose confirm puts the recording display back to its default.
///
/// Back key, first match wins: a connection error dialog answers it itself; the missing-package
/// notice closes; while the content update view or the factory reset's result shows, the view
/// answers it; the tutorial ends; the shown remote control closes; otherwise the screen asks to
/// leave. The home button asks to leave unless one of those views or the tutorial covers it.
/// Leaving asks the disconnect question whenever an engine is connected, also one whose
/// start-up exchange has not ended (a reconnection whose probe never finishes must not lock the
/// child in); without an engine an attempt or an error dialog is under way, and it offers the
/// way home.
class InGameScreen : public QObject, public navigation::AbstractScreen {
    Q_OBJECT
    Q_PROPERTY(toytrain::navigation::Button* homeButton READ homeButton CONSTANT)

public:
    InGameScreen(Header* header, remotecontrol::InGameScreenRemoteControl* remoteControl, Tutorial* tutorial,
                 remotecontrol::FactoryResetResultView* factoryResetResultView);
    ~InGameScreen() override;

    /// The recording flow's activity: while it blocks the other controls, the home button, the
    /// mode toggle and the remote control's toggle do not respond. The back key stays.
    void OnRecordingAndTransmissionActivityChanged(bool isBlockingOtherUi);
    /// For a record button pressed without the microphone permission.
    void ShowMicrophoneError();
    /// Asks whether to disconnect and leave, if leaving is possible now.
    void TryClose();

    /// True while a recording or an upload locks the frame's buttons.
    bool IsRecordingLocked() const { return _recordingLocked; }
    navigation::Button* homeButton() { return &_homeButton; }

    void OnDestroy() override;

protected:
    void Wake() override;
    void Init() override;

private:
    void Enable();
    void Disable();
    void OnHomeButtonPressed();
    void CheckBackButton();
    /// The content update view or the factory reset's result, which answer the back key.
    bool IsCoveredByLinkView() const;
    /// Adds the question unless it is open or was asked for in this frame (it loads in the next).
    void AskToDisconnect();

    navigation::Button _homeButton;
    Header* const _header;
    remotecontrol::InGameScreenRemoteControl* const _remoteControl;
    Tutorial* const _tutorial;
    remotecontrol::FactoryResetResultView* const _factoryResetResultView;
    remotecontrol::InGameCommunicationState* _inGameCommunicationState = nullptr;
    /// The scene's, found when the screen starts; a frame may have none.
    recording::RecordingAndTransmissionStatusDisplay* _recordingAndTransmissionStatusDisplay = nullptr;
    bool _enabled = false;
    bool _recordingLocked = false;
    std::optional<std::uint64_t> _questionAskedInFrame;
    /// For the microphone dialog's confirm, which the dialog's scene calls.
    common::WeakSelf<InGameScreen> _self{this};
};

}  // namespace toytrain::screens
