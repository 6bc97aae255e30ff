#include "tools/content/EngineSoundSynthesizer.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/Errors.h"
#include "tools/content/SoundMix.h"
#include "tools/content/Synthesizer.h"
#include "tools/content/XorshiftNoise.h"

namespace toytrain::content {

namespace {

using Sound = sim::FactorySounds::Sound;
using Voice = sim::FactorySounds::Voice;

constexpr int SampleRate = EngineSoundSynthesizer::SampleRate;
constexpr double Rate = SampleRate;
constexpr double TwoPi = 6.283185307179586;

int Samples(double seconds) { return SoundMix::SamplesIn(seconds, SampleRate); }

double Sine(double turns) { return Synthesizer::SineOfTurns(turns); }

double DecayFactor(double tau) { return SoundMix::DecayFactor(tau, SampleRate); }

/// Coefficient of a one-pole low-pass with its corner near `cutoffHz` (a rational stand-in
/// for 1 - exp(-2 pi f / rate), close enough below a quarter of the rate).
double OnePole(double cutoffHz) { return TwoPi * cutoffHz / (Rate + TwoPi * cutoffHz); }

/// 0 before `length`'s start, rising over `attack` seconds, falling to 0 over the last `release`.
double Gate(int i, int length, double attack, double release)
{
    if (i < 0 || i >= length) return 0;
    return std::min(1.0, i / (attack * Rate)) * std::min(1.0, static_cast<double>(length - i) / (release * Rate));
}

/// Noise between two corners, falling off twice as steeply above the high one: a soft hiss
/// without rumble or fizz.
class BandNoise {
public:
    BandNoise(std::uint32_t seed, double lowHz, double highHz)
        : _noise(seed), _low(OnePole(lowHz)), _high(OnePole(highHz))
    {
    }

    double Next()
    {
        _first += _high * (_noise.Next() - _first);
        _second += _high * (_first - _second);
        _slow += _low * (_second - _slow);
        return _second - _slow;
    }

    void SetHigh(double highHz) { _high = OnePole(highHz); }

private:
    XorshiftNoise _noise;
    double _low, _high;
    double _first = 0, _second = 0, _slow = 0;
};

/// A rising arpeggio of music-box notes (root, third, fifth, octave), the last ringing out.
std::vector<float> Chime(const Sound& sound, int count)
{
    static constexpr double Steps[] = {1.0, 1.25, 1.5, 2.0};
    SoundMix mix(SampleRate, count, false);
    const double seconds = count / Rate;
    const double spacing = std::min(0.16, seconds / 8);
    for (int k = 0; k < 4; ++k) {
        const double start = 0.01 + k * spacing;
        const double tau = k == 3 ? 0.3 * seconds : 0.3;
        mix.AddTone(start, {sound.pitchHz * Steps[k], 1.0 - 0.1 * k, seconds - start, tau, 0.006,
                            {{1.0, 1.0}, {1.003, 0.3}, {2.0, 0.25}, {3.0, 0.08}, {4.0, 0.03}}, 0.15});
    }
    return mix.Normalized(0.5);
}

/// A small bell struck every 0.42 s, each strike softer, its bright partials fading first.
std::vector<float> Bell(const Sound& sound, int count)
{
    SoundMix mix(SampleRate, count, false);
    const double seconds = count / Rate;
    double amplitude = 1.0;
    for (double start = 0.01; start < seconds - 0.5; start += 0.42) {
        const double ring = seconds - start;
        mix.AddTone(start, {sound.pitchHz, amplitude, ring, 0.7, 0.005, {{1.0, 1.0}, {1.004, 0.45}, {2.0, 0.4}}, 0.15});
        mix.AddTone(start, {sound.pitchHz, 0.6 * amplitude, ring, 0.16, 0.005,
                            {{2.42, 0.6}, {3.0, 0.3}, {4.1, 0.15}}, 0.15});
        amplitude *= 0.78;
    }
    return mix.Normalized(0.5);
}

/// A toy steam whistle: three pipes in a major chord with a breath of air, "toot - tooot",
/// each toot scooping up to pitch.
std::vector<float> Whistle(const Sound& sound, int count)
{
    static constexpr double Pipes[] = {1.0, 1.25, 1.5};
    static constexpr double Weights[] = {1.0, 0.8, 0.6};
    SoundMix mix(SampleRate, count, false);
    BandNoise breath(0x7007u + sound.slot, 0.5 * sound.pitchHz, 3.0 * sound.pitchHz);
    const int toots[2][2] = {{Samples(0.01), static_cast<int>(0.26 * count)},
                             {static_cast<int>(0.36 * count), count - static_cast<int>(0.36 * count) - Samples(0.02)}};
    for (int toot = 0; toot < 2; ++toot) {
        const auto [from, length] = toots[toot];
        double phases[3] = {0, 0, 0};
        for (int i = 0; i < length; ++i) {
            const double scoop = 0.95 + 0.05 * std::min(1.0, i / (0.07 * Rate));
            const double vibrato = 1.0 + 0.005 * toot * Sine(5.5 * i / Rate);
            double value = 0;
            for (int pipe = 0; pipe < 3; ++pipe) {
                phases[pipe] += sound.pitchHz * Pipes[pipe] * scoop * vibrato / Rate;
                value += Weights[pipe] * (Sine(phases[pipe]) + 0.12 * Sine(2 * phases[pipe]));
            }
            mix.Add(from + i, Gate(i, length, 0.04, 0.09) * (value + 1.5 * breath.Next()));
        }
    }
    return mix.Normalized(0.38);
}

/// A two-tone horn (root and minor third) sounded twice, "honk - hoonk"; its upper harmonics
/// grow with its loudness, as a horn's do, and it droops a little as it stops.
std::vector<float> Horn(const Sound& sound, int count)
{
    static constexpr double Harmonics[] = {1.0, 0.5, 0.33, 0.2, 0.12, 0.07};
    SoundMix mix(SampleRate, count, false);
    const int honks[2][2] = {{Samples(0.01), static_cast<int>(0.36 * count)},
                             {static_cast<int>(0.46 * count), count - static_cast<int>(0.46 * count) - Samples(0.02)}};
    for (const auto& [from, length] : honks) {
        double phases[2] = {0, 0};
        for (int i = 0; i < length; ++i) {
            const double gate = Gate(i, length, 0.05, 0.12);
            const double droop = 1.0 - 0.03 * (1.0 - std::min(1.0, static_cast<double>(length - i) / (0.12 * Rate)));
            double value = 0;
            for (int tone = 0; tone < 2; ++tone) {
                phases[tone] += sound.pitchHz * (tone == 0 ? 1.0 : 1.2) * droop / Rate;
                for (int h = 0; h < 6; ++h) value += Harmonics[h] * (h < 2 ? 1.0 : gate) * Sine((h + 1) * phases[tone]);
            }
            mix.Add(from + i, gate * value);
        }
    }
    return mix.Normalized(0.4);
}

/// Soft chuffs of steam slowing to a stop, each with a low puff of body, then a long "psssh".
std::vector<float> Steam(const Sound& sound, int count)
{
    SoundMix mix(SampleRate, count, false);
    BandNoise chuffNoise(0x57EAu + sound.slot, 0.8 * sound.pitchHz, 6.0 * sound.pitchHz);
    const int hissFrom = static_cast<int>(0.5 * count);
    double interval = 0.16;
    for (double start = 0.01; start < 0.45 * count / Rate; start += interval, interval *= 1.3) {
        const int from = Samples(start);
        const int length = Samples(0.25);
        const double decayFactor = DecayFactor(0.07);
        double decay = 1.0;
        for (int i = 0; i < length; ++i) {
            const double gate = Gate(i, length, 0.012, 0.05) * decay;
            mix.Add(from + i, gate * (2.0 * chuffNoise.Next() + 0.2 * Sine(0.5 * sound.pitchHz * i / Rate)));
            decay *= decayFactor;
        }
    }
    BandNoise hiss(0x5155u + sound.slot, 2.0 * sound.pitchHz, 14.0 * sound.pitchHz);
    const int hissLength = count - hissFrom;
    for (int i = 0; i < hissLength; ++i) {
        const double fall = static_cast<double>(hissLength - i) / hissLength;
        mix.Add(hissFrom + i, 0.9 * Gate(i, hissLength, 0.15, 0.05) * fall * hiss.Next());
    }
    return mix.Normalized(0.45);
}

/// A splash whose spray darkens as it settles, then bubbles: short blips rising in pitch.
std::vector<float> Splash(const Sound& sound, int count)
{
    SoundMix mix(SampleRate, count, false);
    BandNoise spray(0x5B1Au + sound.slot, 300.0, 3500.0);
    const double splashDecay = DecayFactor(0.35);
    double decay = 1.0;
    for (int i = 0; i < count; ++i) {
        const double settled = std::min(1.0, i / (0.6 * Rate));
        spray.SetHigh(3500.0 - 2500.0 * settled);
        mix.Add(i, Gate(i, count, 0.03, 0.1) * (0.9 * decay + 0.08) * spray.Next());
        decay *= splashDecay;
    }
    XorshiftNoise chance(0xB0B0u + sound.slot);
    const double seconds = count / Rate;
    const int bubbles = 6 + static_cast<int>(5 * seconds);
    for (int b = 0; b < bubbles; ++b) {
        const double start = 0.08 + (seconds - 0.35) * 0.5 * (chance.Next() + 1.0);
        const double pitch = sound.pitchHz * (1.2 + 0.45 * chance.Next());
        const double amplitude = 0.3 + 0.1 * chance.Next();
        const int from = Samples(start);
        const int length = Samples(0.09);
        const double decayFactor = DecayFactor(0.025);
        double phase = 0, bubbleDecay = 1.0;
        for (int i = 0; i < length; ++i) {
            phase += pitch * (1.0 + 0.6 * i / length) / Rate;
            mix.Add(from + i, amplitude * Gate(i, length, 0.004, 0.02) * bubbleDecay * Sine(phase));
            bubbleDecay *= decayFactor;
        }
    }
    return mix.Normalized(0.5);
}

/// A hammer on metal in the workshop: "tink, tink, tonk" over and over, the tonk a fourth lower.
std::vector<float> Clank(const Sound& sound, int count)
{
    struct Strike {
        double beat;
        double pitch;
        double amplitude;
        double tau;
    };
    static constexpr Strike Pattern[] = {{0.0, 1.0, 0.8, 0.12}, {1.0, 1.0, 0.6, 0.12}, {2.5, 0.75, 1.0, 0.22}};
    static constexpr double Beat = 0.2;
    static constexpr double Bar = 4.0;
    SoundMix mix(SampleRate, count, false);
    const double seconds = count / Rate;
    for (double bar = 0; bar * Beat < seconds; bar += Bar) {
        for (const auto& strike : Pattern) {
            const double start = 0.01 + (bar + strike.beat) * Beat;
            if (start > seconds - 0.45) break;
            mix.AddTone(start, {sound.pitchHz * strike.pitch, strike.amplitude, seconds - start, strike.tau, 0.005,
                                {{1.0, 1.0}, {2.76, 0.45}, {5.40, 0.2}, {8.93, 0.06}}, 0.1});
        }
    }
    return mix.Normalized(0.5);
}

/// A low rolling rumble that swells and fades, as a train passing through a tunnel sounds.
std::vector<float> Rumble(const Sound& sound, int count)
{
    SoundMix mix(SampleRate, count, false);
    XorshiftNoise noise(0x7C4Eu + sound.slot);
    const double corner = OnePole(2.5 * sound.pitchHz);
    double first = 0, second = 0, phase = 0;
    for (int i = 0; i < count; ++i) {
        first += corner * (noise.Next() - first);
        second += corner * (first - second);
        phase += sound.pitchHz / Rate;
        const double drone = Sine(phase) + 0.6 * Sine(1.006 * phase) + 0.3 * Sine(2 * phase) + 0.2 * Sine(1.5 * phase);
        const double roll = 1.0 + 0.15 * Sine(3.0 * i / Rate);
        const double swell = Sine(0.5 * i / count);
        mix.Add(i, swell * roll * (0.5 * drone + 6.0 * second));
    }
    return mix.Normalized(0.55);
}

std::vector<float> Voiced(const Sound& sound, int count)
{
    switch (sound.voice) {
    case Voice::Chime: return Chime(sound, count);
    case Voice::Whistle: return Whistle(sound, count);
    case Voice::Horn: return Horn(sound, count);
    case Voice::Steam: return Steam(sound, count);
    case Voice::Splash: return Splash(sound, count);
    case Voice::Clank: return Clank(sound, count);
    case Voice::Rumble: return Rumble(sound, count);
    case Voice::Bell: return Bell(sound, count);
    }
    throw common::ArgumentOutOfRangeError(
        "sound", fmt::format("Factory sound {0} has voice {1}, which no synthesiser makes.", sound.name,
                             static_cast<int>(sound.voice)));
}

/// Every voice already starts and ends softly; this last short ramp makes the first and last
/// samples exactly silent whatever a voice does.
void FadeEdges(std::vector<float>& samples)
{
    const int count = static_cast<int>(samples.size());
    const double ramp = 0.005 * Rate;
    for (int i = 0; i < count; ++i) {
        const double edge = std::min(1.0, std::min(i, count - 1 - i) / ramp);
        samples[static_cast<std::size_t>(i)] = static_cast<float>(samples[static_cast<std::size_t>(i)] * edge);
    }
}

}  // namespace

int EngineSoundSynthesizer::SampleCount(double seconds) { return Samples(seconds); }

std::vector<float> EngineSoundSynthesizer::StandIn(const Sound& sound)
{
    auto samples = Voiced(sound, SampleCount(sound.seconds));
    FadeEdges(samples);
    return samples;
}

}  // namespace toytrain::content
