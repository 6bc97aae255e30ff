/*
 * Convolves a take with a decimated impulse response and trims the result. Both constructors end
 * in the same checks on the response, so Convolve can rely on one channel at 12 kHz. Convolve
 * sizes the output, averages the response down to h4, then either leaves filtering and mixing to
 * InterleavedFftConvolution or packs the input into Float4 vectors and runs a ConvolutionJob over
 * them.
 */
#include "audio/effects/ConvolutionReverb.h"

#include <algorithm>

#include <fmt/format.h>

#include "audio/effects/ConvolutionJob.h"
#include "audio/effects/InterleavedFftConvolution.h"
#include "audio/effects/ReverbSettings.h"
#include "common/Errors.h"
#include "engine/SceneManager.h"
#include "platform/ParallelFor.h"

namespace toytrain::effects {

namespace {

constexpr int SampleRate = 12000;

platform::AudioClipPtr ImpulseResponseFromScenes()
{
    auto* settings = engine::SceneManager::FindObjectOfType<ReverbSettings>();
    if (!settings) {
        throw common::InvalidOperationError("The reverb needs a ReverbSettings in the loaded scenes, but there is none.");
    }
    if (!settings->ImpulseResponse()) {
        throw common::InvalidOperationError("The ReverbSettings holds no impulse response.");
    }
    return settings->ImpulseResponse();
}

}  // namespace

ConvolutionReverb::ConvolutionReverb(Form form) : ConvolutionReverb(ImpulseResponseFromScenes(), form) {}

ConvolutionReverb::ConvolutionReverb(platform::AudioClipPtr impulseResponse, Form form)
    : _impulseResponse(std::move(impulseResponse)), _form(form)
{
    if (!_impulseResponse) throw common::ArgumentError("The reverb needs an impulse response.");
    // The response is not resampled here: taps are counted in samples, so another rate would
    // change the timing of the reverb.
    if (_impulseResponse->Channels() != 1 || _impulseResponse->Frequency() != SampleRate) {
        throw common::ArgumentError(fmt::format(
            "The reverb's impulse response '{0}' must have one channel at {1} Hz, but has {2} at {3} Hz.",
            _impulseResponse->Name(), SampleRate, _impulseResponse->Channels(), _impulseResponse->Frequency()));
    }
}

std::vector<float> ConvolutionReverb::Apply(const std::vector<float>& data)
{
    return CutoffSilence(Convolve(data));
}

std::vector<float> ConvolutionReverb::Convolve(const std::vector<float>& data) const
{
    const std::vector<float>& h = _impulseResponse->Samples();
    // Both lengths are rounded down to whole vectors: a take of 10 samples keeps 8, and a response
    // under 4 samples gives no taps, leaving only the dry part.
    const std::size_t inputLength = data.size() / 4 * 4;
    const std::size_t impulseLength = h.size() / 4 * 4;
    // The tail adds impulseLength samples after the input, up to the cap: 60,000 + 48,000 gives
    // 96,000, not 108,000.
    const std::size_t outputLength =
        std::min(inputLength + impulseLength, static_cast<std::size_t>(MAX_OUTPUT_SAMPLES)) / 4 * 4;

    // Decimate the impulse response
    std::vector<float> h4(impulseLength / 4);
    for (std::size_t k = 0; k < h4.size(); ++k) {
        h4[k] = (h[4 * k] + h[4 * k + 1] + h[4 * k + 2] + h[4 * k + 3]) * 0.25f;
    }

    std::vector<float> y(outputLength);
    if (_form == Form::Fast) {
        InterleavedFftConvolution::Reverb(h4, std::span(data).first(inputLength), DRY_WET, y, NUMBER_OF_THREADS);
        return y;
    }

    // Pack the input in vectors of four
    std::vector<Float4> x(inputLength / 4);
    for (std::size_t k = 0; k < x.size(); ++k) x[k] = {data[4 * k], data[4 * k + 1], data[4 * k + 2], data[4 * k + 3]};

    const int vectors = static_cast<int>(outputLength / 4);
    std::vector<Float4> result(outputLength / 4);
    // The job holds spans, not copies, so h4, x and result must outlive the parallel run.
    const ConvolutionJob job{h4, x, result, DRY_WET};
    platform::ParallelFor(vectors, vectors / NUMBER_OF_THREADS, [&job](int n) { job.Execute(n); });

    // Unpack
    for (std::size_t s = 0; s < outputLength; ++s) y[s] = result[s / 4][static_cast<int>(s % 4)];
    return y;
}

}  // namespace toytrain::effects
