#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "common/Event.h"
#include "common/InputBoundary.h"
#include "engine/Component.h"
#include "engine/TaskRunner.h"

namespace toytrain::recording {

/// The press-and-hold record button. A press raises `PointerDown` once it has been held for
/// 0.2 s without a drag starting; every release raises `PointerUp`. While recording it shows
/// its recording picture, its background and a filling image that follows the take's progress.
/// A hidden button receives no input.
class AudioRecordButton : public QObject, public engine::Component {
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY lookChanged)
    /// "Default" or "Recording": the foreground picture, and whether filling and background show.
    Q_PROPERTY(QString appearance READ appearanceName NOTIFY lookChanged)
    /// The filling image's fill amount, 0 to 1.
    Q_PROPERTY(float fillAmount READ fillAmount NOTIFY fillAmountChanged)
    /// How far, in view coordinates, a pressed finger slides before it has slid off the button.
    Q_PROPERTY(qreal dragThreshold READ dragThreshold WRITE setDragThreshold NOTIFY dragThresholdChanged)

public:
    enum class Appearance { Default = 0, Recording = 1 };

    /// Game-time seconds a press must be held before it counts.
    static constexpr float HOLD_SECONDS = 0.2f;

    common::Event<> PointerDown;
    common::Event<> PointerUp;

    /// The finger down and where it moved, in view coordinates: moving further than the drag
    /// threshold from the press means the finger slid off.
    Q_INVOKABLE void pointerDown(qreal x, qreal y);
    Q_INVOKABLE void pointerMoved(qreal x, qreal y);
    Q_INVOKABLE void pointerUp() { common::RunInputHandler([this] { OnPointerUp(); }); }

    void OnPointerDown();
    void OnPointerUp();
    /// The finger slid off the button: a press still waiting for its 0.2 s counts no more.
    void OnFingerSlidOff();

    qreal dragThreshold() const { return _dragThreshold; }
    void setDragThreshold(qreal distance);

    void Wake() { SetAppearance(Appearance::Default); }
    /// The filling starts empty, not where the last take left it.
    void OnRecordingStarted()
    {
        OnRecordingProgress(0);
        SetAppearance(Appearance::Recording);
    }
    void OnRecordingEnded() { SetAppearance(Appearance::Default); }
    void OnRecordingProgress(float progress);

    bool visible() const { return _active; }
    /// Hiding drops a press that waits for its 0.2 s.
    void SetActive(bool active);

    Appearance CurrentAppearance() const { return _appearance; }
    QString appearanceName() const;
    float fillAmount() const { return _fillAmount; }

signals:
    void lookChanged();
    void fillAmountChanged();
    void dragThresholdChanged();

private:
    void SetAppearance(Appearance appearance);

    bool _pointerDownEventPending = false;
    /// The 0.2 s wait of the latest press; a new press replaces it.
    std::optional<engine::TaskHandle> _holdWait;
    Appearance _appearance = Appearance::Default;
    float _fillAmount = 0;
    bool _active = true;
    qreal _pressX = 0;
    qreal _pressY = 0;
    qreal _dragThreshold = 10;
};

}  // namespace toytrain::recording
