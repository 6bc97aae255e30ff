/*
 * Sums tones and single samples into a buffer of doubles, which may go far beyond 1 while mixing.
 * Normalized then scales a copy to the wanted peak and leaves the mix itself unchanged.
 */
#include "tools/content/SoundMix.h"

#include <algorithm>

#include "tools/content/Synthesizer.h"

namespace toytrain::content {

SoundMix::SoundMix(int sampleRate, int count, bool wrap)
    : _sampleRate(sampleRate), _samples(static_cast<std::size_t>(count)), _wrap(wrap)
{
}

int SoundMix::SamplesIn(double seconds, int sampleRate)
{
    return static_cast<int>(seconds * static_cast<double>(sampleRate) + 0.5);
}

// First-order form of exp(-1 / (tau * rate)), which avoids libm. It needs tau * rate well above 1:
// 0.07 s at 22050 Hz is 1543.5 samples and gives about 0.99935.
double SoundMix::DecayFactor(double tau, int sampleRate) { return 1.0 - 1.0 / (tau * static_cast<double>(sampleRate)); }

void SoundMix::Add(int at, double value)
{
    const int count = Count();
    // The remainder of a negative position stays negative, so it is dropped below even when
    // wrapping.
    if (_wrap) at %= count;
    if (at >= 0 && at < count) _samples[static_cast<std::size_t>(at)] += value;
}

void SoundMix::AddTone(double startSeconds, const Tone& tone)
{
    const double rate = _sampleRate;
    const int start = SamplesIn(startSeconds, _sampleRate);
    const int length = SamplesIn(tone.seconds, _sampleRate);
    const int fade = SamplesIn(tone.release, _sampleRate);
    const double decayFactor = DecayFactor(tone.tau, _sampleRate);
    double decay = 1.0;
    for (int i = 0; i < length; ++i) {
        double value = 0;
        for (const auto& partial : tone.partials)
            value += partial.weight * Synthesizer::SineOfTurns(tone.frequency * partial.ratio * i / rate);
        const double attack = std::min(1.0, i / (tone.attack * rate));
        const double tail = std::min(1.0, static_cast<double>(length - i) / fade);
        Add(start + i, tone.amplitude * value * attack * decay * tail);
        // Multiplying once per sample builds the exponential without calling exp.
        decay *= decayFactor;
    }
}

std::vector<float> SoundMix::Normalized(double peak) const
{
    double loudest = 0;
    for (double sample : _samples) loudest = std::max(loudest, sample < 0 ? -sample : sample);
    // A silent mix gets scale 0, which avoids dividing by zero and returns silence.
    const double scale = loudest > 0 ? peak / loudest : 0;
    std::vector<float> result(_samples.size());
    for (std::size_t i = 0; i < _samples.size(); ++i) result[i] = static_cast<float>(_samples[i] * scale);
    return result;
}

}  // namespace toytrain::content
