/*
 * Records one audio input at a time into a mono clip that has its full length from the start and
 * fills while the capture runs. Start returns the clip at once; after that each readyRead leads to
 * TakeCaptured, which mixes to mono, resamples if needed and appends to the buffer. Finish is the
 * common end of a capture, whether it comes from the caller, a new Start, a device error or the
 * buffer.
 */
#include "app/qt/QtMicrophone.h"

#include <algorithm>

#include <QMediaDevices>

#include "common/Log.h"

namespace toytrain::app {

using common::Log;

QtMicrophone::QtMicrophone() = default;

QtMicrophone::~QtMicrophone() { Finish(); }

std::vector<std::string> QtMicrophone::Devices() const
{
    std::vector<std::string> names;
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) names.push_back(device.description().toStdString());
    return names;
}

namespace {

// Matches the same description text that Devices returns. If two inputs share a description, the
// first one is taken.
std::optional<QAudioDevice> FindInput(const std::string& name)
{
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
        if (device.description().toStdString() == name) return device;
    }
    return std::nullopt;
}

}  // namespace

platform::AudioClipPtr QtMicrophone::Start(const std::string& device, bool loop, int lengthSeconds, int frequency)
{
    Finish();
    _device = device;
    // Negative values count as zero and give an empty clip; 10 seconds at 16000 Hz give 160000
    // samples.
    const auto samples = static_cast<std::size_t>(std::max(lengthSeconds, 0)) * static_cast<std::size_t>(std::max(frequency, 0));
    auto clip = std::make_shared<platform::AudioClip>("Microphone", frequency, 1, std::vector<float>(samples, 0.0f));
    // Set before the device is looked up, so that GetPosition refers to the new clip even if the
    // input is missing.
    _buffer.emplace(clip, loop);
    const auto input = FindInput(device);
    if (!input) {
        Log::Error("The microphone '{0}' was not found; nothing is recorded.", device);
        return clip;
    }
    _format.setSampleFormat(QAudioFormat::Int16);
    _format.setChannelCount(1);
    _format.setSampleRate(frequency);
    if (!input->isFormatSupported(_format)) {
        _format = input->preferredFormat();
        // Finish has cleared the resampler, so one exists only for a capture in the device's own
        // format.
        _resampler = std::make_unique<audio::Resampler>(_format.sampleRate(), frequency);
    }
    _source = std::make_unique<QAudioSource>(*input, _format);
    connect(_source.get(), &QAudioSource::stateChanged, this, &QtMicrophone::OnStateChanged);
    _recording = true;
    _input = _source->start();
    if (_input) connect(_input, &QIODevice::readyRead, this, &QtMicrophone::TakeCaptured);
    if (!_input || _source->error() != QAudio::NoError) OnStateChanged(QAudio::StoppedState);
    return clip;
}

bool QtMicrophone::IsRecording(const std::string& device) const { return _recording && device == _device; }

// Still answers after the capture has ended, because Finish leaves the buffer in place.
int QtMicrophone::GetPosition(const std::string& device) const
{
    return device == _device && _buffer ? _buffer->Position() : 0;
}

void QtMicrophone::End(const std::string& device)
{
    if (device == _device) Finish();
}

void QtMicrophone::Finish()
{
    _recording = false;
    if (_source) {
        // Disconnected before `stop`, so that the state change it causes does not come back into
        // OnStateChanged.
        _source->disconnect(this);
        _source->stop();
    }
    _input = nullptr;
    _source.reset();
    _resampler.reset();
}

void QtMicrophone::OnStateChanged(QAudio::State state)
{
    // A stop without an error is no failure and is left alone.
    if (state != QAudio::StoppedState || !_source || _source->error() == QAudio::NoError) return;
    Log::Error("The microphone '{0}' stopped with error {1}; the recording ends.", _device,
               static_cast<int>(_source->error()));
    Finish();
}

void QtMicrophone::TakeCaptured()
{
    if (!_recording || !_input) return;
    const std::vector<float> mono = ToMono(_input->readAll(), _format);
    if (!_buffer->Append(_resampler ? _resampler->Process(mono) : mono)) Finish();
}

std::vector<float> QtMicrophone::ToMono(const QByteArray& bytes, const QAudioFormat& format)
{
    const int channels = std::max(format.channelCount(), 1);
    const int frameBytes = format.bytesPerFrame();
    // An invalid format has frames of zero bytes, which would divide by zero below.
    if (frameBytes <= 0) return {};
    const int frames = static_cast<int>(bytes.size()) / frameBytes;
    std::vector<float> mono(static_cast<std::size_t>(frames));
    const char* data = bytes.constData();
    for (int frame = 0; frame < frames; ++frame) {
        float sum = 0;
        for (int channel = 0; channel < channels; ++channel) {
            sum += format.normalizedSampleValue(data + frame * frameBytes + channel * format.bytesPerSample());
        }
        // Averages the channels, so that stereo samples 0.5 and -0.1 give 0.2.
        mono[static_cast<std::size_t>(frame)] = std::clamp(sum / static_cast<float>(channels), -1.0f, 1.0f);
    }
    return mono;
}

}  // namespace toytrain::app
