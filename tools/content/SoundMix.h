#pragma once

#include <vector>

namespace toytrain::content {

/// A buffer that synthesised sounds are mixed into, at a sample rate of its own. With `wrap` a
/// sound running past the end continues at the start (for music that loops).
class SoundMix {
public:
    struct Partial {
        double ratio;
        double weight;
    };

    /// A struck tone: attack, exponential decay and a linear fade over `release` before `seconds` ends.
    struct Tone {
        double frequency;
        double amplitude;
        double seconds;
        double tau;
        double attack = 0.004;
        std::vector<Partial> partials = {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.1}};
        double release = 0.01;
    };

    SoundMix(int sampleRate, int count, bool wrap);

    /// The number of samples in `seconds` at `sampleRate`, rounded.
    static int SamplesIn(double seconds, int sampleRate);
    /// Per-sample factor of a decay that falls to about 1/e in `tau` seconds.
    static double DecayFactor(double tau, int sampleRate);

    int SampleRate() const { return _sampleRate; }
    int Count() const { return static_cast<int>(_samples.size()); }

    void Add(int at, double value);
    void AddTone(double startSeconds, const Tone& tone);

    /// Scales the mix so that its loudest sample has magnitude `peak`.
    std::vector<float> Normalized(double peak) const;

private:
    int _sampleRate;
    std::vector<double> _samples;
    bool _wrap;
};

}  // namespace toytrain::content
