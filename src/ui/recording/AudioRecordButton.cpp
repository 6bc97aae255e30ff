/*
 * Tells a deliberate hold from a tap or a slide. A press sets a pending flag and starts a wait,
 * and PointerDown is raised only if the flag still stands when the wait ends; a release, a slide
 * or hiding the button clears it. Positions from the view are checked before they are stored or
 * compared.
 */
#include "ui/recording/AudioRecordButton.h"

#include <cmath>

#include "common/Log.h"
#include "engine/WaitThen.h"

namespace toytrain::recording {

void AudioRecordButton::OnPointerDown()
{
    if (!_active) return;
    _pointerDownEventPending = true;
    // Without this stop, a quick second press could be counted as held from the start of the
    // first.
    if (_holdWait) _holdWait->Stop();
    _holdWait = StartTask(engine::WaitThen(engine::WaitForSeconds(HOLD_SECONDS), [this] {
        _holdWait.reset();
        if (_pointerDownEventPending) PointerDown.Invoke();
    }));
}

void AudioRecordButton::OnPointerUp()
{
    if (!_active) return;
    // Raised for a short tap too, so a listener can get PointerUp without a PointerDown before it.
    PointerUp.Invoke();
    _pointerDownEventPending = false;
}

void AudioRecordButton::OnFingerSlidOff() { _pointerDownEventPending = false; }

void AudioRecordButton::pointerDown(qreal x, qreal y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        common::Log::Error("Pointer position ({0}, {1}) is not a position.", x, y);
        return;
    }
    _pressX = x;
    _pressY = y;
    common::RunInputHandler([this] { OnPointerDown(); });
}

void AudioRecordButton::pointerMoved(qreal x, qreal y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        common::Log::Error("Pointer position ({0}, {1}) is not a position.", x, y);
        return;
    }
    // The distance is measured in a straight line from the press. With a threshold of 10, a move
    // by (6, 8) is exactly 10 and still counts as held, while (6, 9) is about 10.8 and slides off.
    if (std::hypot(x - _pressX, y - _pressY) > _dragThreshold) common::RunInputHandler([this] { OnFingerSlidOff(); });
}

void AudioRecordButton::setDragThreshold(qreal distance)
{
    // A NaN threshold would make the comparison in pointerMoved false for every distance, so no
    // slide would be noticed.
    if (!std::isfinite(distance) || distance < 0) {
        common::Log::Error("Record button drag threshold {0} is not a distance.", distance);
        return;
    }
    if (distance == _dragThreshold) return;
    _dragThreshold = distance;
    emit dragThresholdChanged();
}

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
    // The wait itself runs on and finds the flag cleared.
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
