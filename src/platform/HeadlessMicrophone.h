#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/IMicrophone.h"

namespace toytrain::platform {

/// A microphone that "captures" samples from a scripted source as game time passes.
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
    int CapturedSamples() const;
    void Fill(int upTo) const;

    AudioClipPtr _clip;
    bool _recording = false;
    bool _loop = false;
    double _startTime = 0;
    mutable int _filled = 0;
};

}  // namespace toytrain::platform
