#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/IMicrophone.h"

namespace toytrain::platform {

/// A microphone that "captures" samples from a scripted source as real time passes. It keeps no
/// capture buffer after `End`: the take belongs to whoever started the capture.
class HeadlessMicrophone : public IMicrophone {
public:
    /// Sample source: sample value for a sample index of the take.
    std::function<float(int index)> source = [](int) { return 0.0f; };
    std::vector<std::string> devices{"Headless Microphone"};

    std::vector<std::string> Devices() const override { return devices; }
    AudioClipPtr Start(const std::string& device, bool loop, int lengthSeconds, int frequency) override;
    bool IsRecording(const std::string& device) const override;
    int GetPosition(const std::string& device) const override;
    void End(const std::string& device) override;

private:
    /// Samples heard since the start, capped at the buffer's end unless it loops.
    int CapturedSamples() const;
    /// Copies the source into the buffer up to `upTo` samples.
    void Fill(int upTo) const;

    AudioClipPtr _clip;
    bool _loop = false;
    double _startTime = 0;
    mutable int _filled = 0;
};

}  // namespace toytrain::platform
