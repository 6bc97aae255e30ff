#pragma once

#include "audio/effects/AudioEffect.h"
#include "platform/AudioClip.h"

namespace toytrain::effects {

/// A convolution reverb over 4-sample vectors with a 4-times decimated impulse response; tap i
/// lies 16 samples back, so the response acts stretched four times in time.
class ConvolutionReverb : public AudioEffect {
public:
    /// Direct: the tap sums as written, the reference. Fast: the same sums through real float
    /// FFTs, within about a millionth of the output's peak.
    enum class Form { Direct, Fast };

    static constexpr float DRY_WET = 0.33f;
    /// 8 seconds at 12 kHz; input past that is dropped.
    static constexpr int MAX_OUTPUT_SAMPLES = 96000;
    /// Either form cuts its work into about this many batches, which run at once.
    static inline int NUMBER_OF_THREADS = 8;

    /// Takes the impulse response of the first ReverbSettings in the loaded scenes; throws
    /// common::InvalidOperationError when there is none or it holds no response.
    explicit ConvolutionReverb(Form form = Form::Fast);
    /// Takes the given single-channel 12 kHz response; throws common::ArgumentError otherwise.
    explicit ConvolutionReverb(platform::AudioClipPtr impulseResponse, Form form = Form::Fast);

    std::vector<float> Apply(const std::vector<float>& data) override;

    /// The reverb's output before the trailing-silence cut.
    std::vector<float> Convolve(const std::vector<float>& data) const;

private:
    platform::AudioClipPtr _impulseResponse;
    Form _form;
};

}  // namespace toytrain::effects
