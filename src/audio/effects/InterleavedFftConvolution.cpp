#include "audio/effects/InterleavedFftConvolution.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <kiss_fftr.h>

#include "audio/effects/ConvolutionJob.h"
#include "common/Errors.h"
#include "platform/ParallelFor.h"

namespace toytrain::effects {

namespace {

constexpr int Phases = 16;

struct PlanDeleter {
    void operator()(kiss_fftr_cfg plan) const { kiss_fftr_free(plan); }
};
using Plan = std::unique_ptr<kiss_fftr_state, PlanDeleter>;

Plan MakePlan(std::size_t length, bool inverse)
{
    Plan plan(kiss_fftr_alloc(static_cast<int>(length), inverse ? 1 : 0, nullptr, nullptr));
    if (!plan) throw common::InvalidOperationError("The reverb could not allocate its FFT plan.");
    return plan;
}

/// Plans and buffers for one transform length. A plan keeps scratch memory, so each thread
/// has its own; kept between calls, a reverb of the length used last neither rebuilds its
/// plans nor touches fresh pages.
struct Workspace {
    std::size_t length = 0;
    Plan forward;
    Plan inverse;
    std::vector<float> signal;
    std::vector<kiss_fft_cpx> spectrum;
    /// The caller's spectrum of the impulse response, scaled by 1 / length.
    std::vector<kiss_fft_cpx> impulseSpectrum;
    /// The caller's mixed output, one row per phase.
    std::vector<float> phaseRows;
};

Workspace& ThreadWorkspace(std::size_t length)
{
    thread_local Workspace workspace;
    if (workspace.length != length) {
        workspace.forward = MakePlan(length, false);
        workspace.inverse = MakePlan(length, true);
        workspace.signal.resize(length);
        workspace.spectrum.resize(length / 2 + 1);
        workspace.length = length;
    }
    return workspace;
}

/// The sizes of one reverb run, per phase.
struct PhaseLayout {
    /// Outputs per phase; taps and inputs past that cannot reach any output kept.
    std::size_t outputs;
    std::size_t taps;
    std::size_t inputs;
    /// Long enough for the circular convolution not to wrap into the outputs kept.
    std::size_t length;
};

/// Convolves phase `phase` and mixes it into its row of `rows`.
void ConvolvePhase(const PhaseLayout& layout, std::span<const kiss_fft_cpx> impulseSpectrum,
                   std::span<const float> input, float dryWet, std::span<float> rows, std::size_t phase)
{
    Workspace& workspace = ThreadWorkspace(layout.length);
    float* signal = workspace.signal.data();
    kiss_fft_cpx* spectrum = workspace.spectrum.data();
    const auto inputAt = [&input](std::size_t s) { return s < input.size() ? input[s] : 0.0f; };

    // Every 16th input sample, zero-padded
    for (std::size_t m = 0; m < layout.inputs; ++m) signal[m] = inputAt(Phases * m + phase);
    std::fill(signal + layout.inputs, signal + layout.length, 0.0f);

    // Forward FFT, complex multiplication, inverse FFT
    kiss_fftr(workspace.forward.get(), signal, spectrum);
    for (std::size_t k = 0; k < impulseSpectrum.size(); ++k) {
        const kiss_fft_cpx a = spectrum[k], b = impulseSpectrum[k];
        spectrum[k] = {a.r * b.r - a.i * b.i, a.r * b.i + a.i * b.r};
    }
    kiss_fftri(workspace.inverse.get(), spectrum, signal);

    // Mix with the dry samples
    float* row = rows.data() + phase * layout.outputs;
    for (std::size_t m = 0; m < layout.outputs; ++m) {
        row[m] = ConvolutionJob::Mix(signal[m], inputAt(Phases * m + phase), dryWet);
    }
}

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

void InterleavedFftConvolution::Reverb(std::span<const float> impulse, std::span<const float> input, float dryWet,
                                       std::span<float> output, int threads)
{
    PhaseLayout layout{};
    layout.outputs = (output.size() + Phases - 1) / Phases;
    layout.taps = std::min(impulse.size(), layout.outputs);
    layout.inputs = std::min((input.size() + Phases - 1) / Phases, layout.outputs);
    layout.length = FastLength(std::max(layout.inputs + layout.taps, layout.outputs));

    // Spectrum of the impulse response, shared by every phase
    Workspace& workspace = ThreadWorkspace(layout.length);
    std::copy_n(impulse.begin(), layout.taps, workspace.signal.begin());
    std::fill(workspace.signal.begin() + static_cast<std::ptrdiff_t>(layout.taps), workspace.signal.end(), 0.0f);
    workspace.impulseSpectrum.resize(layout.length / 2 + 1);
    kiss_fftr(workspace.forward.get(), workspace.signal.data(), workspace.impulseSpectrum.data());
    // The inverse transform gains `length`; undo it here once instead of in every phase.
    const float scale = 1.0f / static_cast<float>(layout.length);
    for (auto& bin : workspace.impulseSpectrum) bin = {bin.r * scale, bin.i * scale};

    // Phases in parallel, each into its own row: written straight into the output, every
    // cache line would pass between all the threads.
    workspace.phaseRows.resize(Phases * layout.outputs);
    const std::span<float> rows = workspace.phaseRows;
    const std::span<const kiss_fft_cpx> impulseSpectrum = workspace.impulseSpectrum;
    const int batches = std::clamp(threads, 1, Phases);
    platform::ParallelFor(Phases, (Phases + batches - 1) / batches, [&](int phase) {
        ConvolvePhase(layout, impulseSpectrum, input, dryWet, rows, static_cast<std::size_t>(phase));
    });

    // Interleave the rows; output m of every phase fills one 64-byte line
    const int lines = static_cast<int>(layout.outputs);
    platform::ParallelFor(lines, (lines + batches - 1) / batches, [&](int line) {
        const auto m = static_cast<std::size_t>(line);
        const std::size_t end = std::min(output.size(), Phases * (m + 1));
        for (std::size_t s = Phases * m; s < end; ++s) output[s] = rows[(s % Phases) * layout.outputs + m];
    });
}

}  // namespace toytrain::effects
