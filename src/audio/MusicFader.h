#pragma once

#include "engine/Component.h"
#include "engine/Task.h"

namespace toytrain::audio {

/// Fades the music out, frame by frame, when its screen starts, then stops it.
class MusicFader : public engine::Component {
public:
    /// `fadeSpeed`: volume units taken off per frame.
    explicit MusicFader(float fadeSpeed) : _fadeSpeed(fadeSpeed) {}

    void Start() override;

    float Volume() const { return _volume; }
    bool IsFading() const { return _fadeTask.IsRunning(); }

private:
    engine::Task Fade();

    float _fadeSpeed;
    engine::TaskHandle _fadeTask;
    float _volume = 0.0f;
};

}  // namespace toytrain::audio
