#include "ui/recording/AudioRecordButton.h"

#include "engine/WaitThen.h"

namespace toytrain::recording {

void AudioRecordButton::OnPointerDown()
{
    if (!_active) return;
    _pointerDownEventPending = true;
    if (_holdWait) _holdWait->Stop();
    _holdWait = StartTask(engine::WaitThen(engine::WaitForSeconds(HOLD_SECONDS), [this] {
        _holdWait.reset();
        if (_pointerDownEventPending) PointerDown.Invoke();
    }));
}

void AudioRecordButton::OnPointerUp()
{
    if (!_active) return;
    PointerUp.Invoke();
    _pointerDownEventPending = false;
}

void AudioRecordButton::OnBeginDrag() { _pointerDownEventPending = false; }

void AudioRecordButton::OnRecordingProgress(float progress)
{
    if (progress == _fillAmount) return;
    _fillAmount = progress;
    emit fillAmountChanged();
}

void AudioRecordButton::SetActive(bool active)
{
    if (active == _active) return;
    _active = active;
    if (!active) _pointerDownEventPending = false;
    emit lookChanged();
}

QString AudioRecordButton::appearanceName() const
{
    return _appearance == Appearance::Recording ? QStringLiteral("Recording") : QStringLiteral("Default");
}

void AudioRecordButton::SetAppearance(Appearance appearance)
{
    if (appearance == _appearance) return;
    _appearance = appearance;
    emit lookChanged();
}

}  // namespace toytrain::recording
