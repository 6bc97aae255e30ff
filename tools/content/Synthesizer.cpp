/*
 * Computes the update's 16-bit sounds and the reverb's impulse response from plain arithmetic,
 * with SineOfTurns as the sine for all of it. Sound picks one of five voices by index, runs it
 * sample by sample and shapes it with Envelope. Phase, filter level and decay live in Sound and
 * are passed by reference, so the voices using them must be called once per sample, in order.
 */
#include "tools/content/Synthesizer.h"

#include <algorithm>

namespace toytrain::content {

namespace {

constexpr double Pi = 3.14159265358979323846;

/// A small linear congruential generator: uniform noise in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed) {}
    double Next()
    {
        _state = _state * 1664525u + 1013904223u;
        // The upper 24 bits are kept, as the low bits of such a generator repeat soonest. Dividing
        // by 2^23 gives 0 to just under 2, hence -1 to just under 1.
        return static_cast<double>(_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t _state;
};

/// Attack over the first 20 ms, then a linear fade to zero at the end.
double Envelope(int i, int count)
{
    const double attack = std::min(1.0, i / (0.02 * Synthesizer::SampleRate));
    const double release = static_cast<double>(count - i) / count;
    return attack * release;
}

double Chirp(int i, int count, double base, double& phase)
{
    const double frequency = base * (1.0 + static_cast<double>(i) / count);
    // The pitch climbs from base to nearly twice base, so phase is summed step by step;
    // multiplying the current frequency by the elapsed time would overshoot the pitch.
    phase += frequency / Synthesizer::SampleRate;
    return 0.6 * Synthesizer::SineOfTurns(phase) + 0.25 * Synthesizer::SineOfTurns(2 * phase) +
           0.1 * Synthesizer::SineOfTurns(3 * phase);
}

double Whoosh(int i, int count, double base, Noise& noise, double& lowpass)
{
    // The one-pole filter opens and closes over the sound: a rush of water or steam.
    const double sweep = Synthesizer::SineOfTurns(0.5 * i / count);
    // For index 1, base 217 gives about 0.022 at the ends and 0.13 in the middle. The cap keeps
    // the filter coefficient below 1 for high bases.
    const double coefficient = std::min(0.9, (base / 2000.0) * (0.2 + sweep));
    lowpass += coefficient * (noise.Next() - lowpass);
    return 2.5 * lowpass;
}

double Clank(int i, double base, double& decay)
{
    static constexpr double Partials[] = {1.0, 2.76, 5.40, 8.93};
    decay *= 0.99965;
    double value = 0;
    double weight = 0.5;
    for (double partial : Partials) {
        value += weight * Synthesizer::SineOfTurns(base * partial * i / Synthesizer::SampleRate);
        weight *= 0.6;
    }
    return value * decay;
}

double Warble(int i, double base, double& phase)
{
    const double vibrato = 1.0 + 0.06 * Synthesizer::SineOfTurns(6.0 * i / Synthesizer::SampleRate);
    phase += base * vibrato / Synthesizer::SampleRate;
    return 0.7 * Synthesizer::SineOfTurns(phase) + 0.2 * Synthesizer::SineOfTurns(3 * phase);
}

double Arpeggio(int i, int count, double base)
{
    static constexpr double Steps[] = {1.0, 1.25, 1.5, 2.0};
    // Integer division splits the sound into four equal parts, one per step: with 24000 samples,
    // sample 6000 starts the second.
    const double frequency = base * Steps[std::min(3, 4 * i / count)];
    const double phase = frequency * i / Synthesizer::SampleRate;
    double value = 0;
    for (int harmonic = 1; harmonic <= 7; harmonic += 2) value += Synthesizer::SineOfTurns(harmonic * phase) / harmonic;
    return 0.6 * value;
}

}  // namespace

double Synthesizer::SineOfTurns(double turns)
{
    // Reduce to -0.25 .. 0.25 turns, where sin is odd and the series converges fast.
    double t = turns - static_cast<double>(static_cast<long long>(turns));
    // Examples: 0.9 turns becomes -0.1, 0.4 folds to 0.1, and -0.3 goes through 0.7 and -0.3 to
    // -0.2, each with the same sine.
    if (t < 0) t += 1.0;
    if (t > 0.5) t -= 1.0;
    if (t > 0.25) t = 0.5 - t;
    if (t < -0.25) t = -0.5 - t;
    const double x = 2 * Pi * t;
    const double x2 = x * x;
    double term = x, sum = x;
    for (int n = 1; n <= 9; ++n) {
        // Each term comes from the one before, up to x^19 / 19!. With x at most a quarter turn,
        // the first term left out is below 3e-16.
        term *= -x2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

std::vector<std::int16_t> Synthesizer::Sound(int index)
{
    const double base = 180.0 + 37.0 * index;
    // The kind also sets the length, from 1 to 2 seconds in quarters. Index 7 is a clank at 439 Hz
    // lasting 1.5 seconds.
    const int count = SampleRate + (index % 5) * SampleRate / 4;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    Noise noise(0x5EED0000u + static_cast<std::uint32_t>(index));
    double phase = 0, lowpass = 0, decay = 1;
    for (int i = 0; i < count; ++i) {
        double value = 0;
        switch (index % 5) {
        case 0: value = Chirp(i, count, base, phase); break;
        case 1: value = Whoosh(i, count, base, noise, lowpass); break;
        case 2: value = Clank(i, base, decay); break;
        case 3: value = Warble(i, base, phase); break;
        default: value = Arpeggio(i, count, base); break;
        }
        // Clamping comes before scaling because partials can add up to more than 1; the result
        // then stays within 26000 and fits 16 bits.
        const double scaled = std::clamp(value * Envelope(i, count), -1.0, 1.0) * 26000.0;
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(scaled);
    }
    return samples;
}

std::vector<float> Synthesizer::ImpulseResponse()
{
    std::vector<double> response(SampleRate);
    Noise noise(0x0EC40u);
    double decay = 1.0;
    for (auto& sample : response) {
        sample = noise.Next() * decay;
        decay *= 0.99955;
    }
    // Early reflections off the platform walls.
    for (int at : {0, 600, 1400, 2300}) response[static_cast<std::size_t>(at)] += 1.5 - at / 2000.0;

    // Unit energy after the reverb's 4-sample averaging.
    double energy = 0;
    // Only whole groups of four are averaged, so the bound stops before an incomplete last group.
    for (std::size_t k = 0; k + 3 < response.size(); k += 4) {
        const double mean = (response[k] + response[k + 1] + response[k + 2] + response[k + 3]) / 4;
        energy += mean * mean;
    }
    double scale = 1.0;
    // Square root by Newton's method, to stay clear of libm.
    double root = energy > 1 ? energy : 1;
    // Starting at or above the true root, each step first roughly halves the guess and then
    // converges very fast, so 60 steps are ample.
    for (int i = 0; i < 60; ++i) root = 0.5 * (root + energy / root);
    if (root > 0) scale = 1.0 / root;
    std::vector<float> result(response.size());
    for (std::size_t i = 0; i < response.size(); ++i) result[i] = static_cast<float>(response[i] * scale);
    return result;
}

}  // namespace toytrain::content
