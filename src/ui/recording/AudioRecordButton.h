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
    Q_PROPERTY(bool visible READ IsActive NOTIFY lookChanged)
    /// "Default" or "Recording": the foreground picture, and whether filling and background show.
    Q_PROPERTY(QString appearance READ appearanceName NOTIFY lookChanged)
    /// The filling image's fill amount, 0 to 1.
    Q_PROPERTY(float fillAmount READ fillAmount NOTIFY fillAmountChanged)

public:
    enum class Appearance { Default = 0, Recording = 1 };

    /// Game-time seconds a press must be held before it counts.
    static constexpr float HOLD_SECONDS = 0.2f;

    common::Event<> PointerDown;
    common::Event<> PointerUp;

    Q_INVOKABLE void pointerDown() { common::RunInputHandler([this] { OnPointerDown(); }); }
    Q_INVOKABLE void pointerUp() { common::RunInputHandler([this] { OnPointerUp(); }); }
    Q_INVOKABLE void beginDrag() { common::RunInputHandler([this] { OnBeginDrag(); }); }

    void OnPointerDown();
    void OnPointerUp();
    void OnBeginDrag();

    void Wake() { SetAppearance(Appearance::Default); }
    /// The filling starts empty, not where the last take left it.
    void OnRecordingStarted()
    {
        OnRecordingProgress(0);
        SetAppearance(Appearance::Recording);
    }
    void OnRecordingEnded() { SetAppearance(Appearance::Default); }
    void OnRecordingProgress(float progress);

    bool IsActive() const { return _active; }
    /// Hiding drops a press that waits for its 0.2 s.
    void SetActive(bool active);

    Appearance CurrentAppearance() const { return _appearance; }
    QString appearanceName() const;
    float fillAmount() const { return _fillAmount; }

signals:
    void lookChanged();
    void fillAmountChanged();

private:
    void SetAppearance(Appearance appearance);

    bool _pointerDownEventPending = false;
    /// The 0.2 s wait of the latest press; a new press replaces it.
    std::optional<engine::TaskHandle> _holdWait;
    Appearance _appearance = Appearance::Default;
    float _fillAmount = 0;
    bool _active = true;
};

}  // namespace toytrain::recording
