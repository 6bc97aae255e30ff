#include "audio/effects/InterleavedFftConvolution.h"

#include <algorithm>
#include <complex>

#include <kissfft.hh>

#include "platform/ParallelFor.h"

namespace toytrain::effects {

namespace {

constexpr int Phases = 16;
constexpr int PhasePairs = Phases / 2;

using Complex = std::complex<double>;

}  // namespace

std::size_t InterleavedFftConvolution::FastLength(std::size_t n)
{
    for (std::size_t candidate = std::max<std::size_t>(n + n % 2, 2);; candidate += 2) {
        std::size_t rest = candidate;
        for (std::size_t factor : {2u, 3u, 5u}) {
            while (rest % factor == 0) rest /= factor;
        }
        if (rest == 1) return candidate;
    }
}

std::vector<Float4> InterleavedFftConvolution::WetSums(std::span<const float> impulse, std::span<const Float4> data,
                                                        int outputVectors)
{
    std::vector<Float4> wet(static_cast<std::size_t>(std::max(outputVectors, 0)));
    const auto outputSamples = wet.size() * 4;
    const auto inputSamples = data.size() * 4;
    // Outputs per phase; taps and inputs past that cannot reach any output.
    const std::size_t perPhase = (outputSamples + Phases - 1) / Phases;
    const std::size_t taps = std::min(impulse.size(), perPhase);
    const std::size_t inputs = std::min((inputSamples + Phases - 1) / Phases, perPhase);
    if (taps == 0 || inputs == 0) return wet;

    const auto sample = [&data](std::size_t s) { return data[s / 4][static_cast<int>(s % 4)]; };
    // Long enough to hold every output kept, and for the circular convolution not to wrap into them.
    const std::size_t length = FastLength(std::max(inputs + taps - 1, perPhase));

    // The plans hold a scratch buffer, so each worker takes its own copy; copying skips
    // recomputing the twiddle factors.
    const kissfft<double> forwardPlan(length, false);
    const kissfft<double> inversePlan(length, true);

    // Forward FFT of the impulse response, shared by every phase
    std::vector<Complex> impulseSpectrum(length);
    {
        std::vector<Complex> padded(length);
        std::copy_n(impulse.begin(), taps, padded.begin());
        forwardPlan.transform(padded.data(), impulseSpectrum.data());
    }

    platform::ParallelFor(PhasePairs, 1, [&](int pair) {
        const kissfft<double> forward = forwardPlan;
        const kissfft<double> inverse = inversePlan;
        std::vector<Complex> signal(length), spectrum(length);
        const auto phaseA = static_cast<std::size_t>(pair);
        const auto phaseB = phaseA + PhasePairs;

        // Two phases packed as real and imaginary part
        for (std::size_t m = 0; m < inputs; ++m) {
            const std::size_t a = Phases * m + phaseA, b = Phases * m + phaseB;
            signal[m] = {a < inputSamples ? sample(a) : 0.0, b < inputSamples ? sample(b) : 0.0};
        }

        // Forward FFT, complex multiplication, inverse FFT
        forward.transform(signal.data(), spectrum.data());
        for (std::size_t k = 0; k < length; ++k) spectrum[k] *= impulseSpectrum[k];
        inverse.transform(spectrum.data(), signal.data());

        // Scatter the phases back into the output, undoing the transform's gain
        const double scale = 1.0 / static_cast<double>(length);
        for (std::size_t m = 0; m < perPhase; ++m) {
            const std::size_t a = Phases * m + phaseA, b = Phases * m + phaseB;
            if (a < outputSamples) wet[a / 4][static_cast<int>(a % 4)] = static_cast<float>(signal[m].real() * scale);
            if (b < outputSamples) wet[b / 4][static_cast<int>(b % 4)] = static_cast<float>(signal[m].imag() * scale);
        }
    });
    return wet;
}

}  // namespace toytrain::effects
