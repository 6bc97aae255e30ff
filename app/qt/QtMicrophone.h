#pragma once

#include <memory>
#include <optional>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QObject>

#include "app/qt/CaptureBuffer.h"
#include "audio/Resampler.h"
#include "platform/IMicrophone.h"

namespace toytrain::app {

/// Microphone capture on Qt Multimedia into a clip buffer, mono. A device that cannot capture
/// at the asked rate captures at its own, and the stream is resampled on the way in. A device
/// that is missing or fails to open ends the capture at once: `IsRecording` reads false.
class QtMicrophone : public QObject, public platform::IMicrophone {
    Q_OBJECT

public:
    QtMicrophone();
    ~QtMicrophone() override;

    std::vector<std::string> Devices() const override;
    platform::AudioClipPtr Start(const std::string& device, bool loop, int lengthSeconds, int frequency) override;
    bool IsRecording(const std::string& device) const override;
    int GetPosition(const std::string& device) const override;
    void End(const std::string& device) override;

    /// Interleaved samples of `format` as one mono channel of floats in -1 to 1.
    static std::vector<float> ToMono(const QByteArray& bytes, const QAudioFormat& format);

private:
    void TakeCaptured();
    void OnStateChanged(QAudio::State state);
    void Finish();

    std::string _device;
    std::optional<CaptureBuffer> _buffer;
    bool _recording = false;
    QAudioFormat _format;
    std::unique_ptr<QAudioSource> _source;
    QIODevice* _input = nullptr;
    std::unique_ptr<audio::Resampler> _resampler;
};

}  // namespace toytrain::app
