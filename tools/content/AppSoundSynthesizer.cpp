/*
 * Computes the app's interface sounds and its menu music as sample lists, without any recordings.
 * Each sound fills a mix of fixed length, either sample by sample from sines and noise or by
 * adding whole tones at given times, and hands back the normalised result. Times are in seconds
 * and are converted to sample counts at one common rate. The noise generators start from seeds set
 * in the code, so a sound comes out the same each time it is made.
 */
#include "tools/content/AppSoundSynthesizer.h"

#include <algorithm>
#include <vector>

#include "tools/content/SoundMix.h"
#include "tools/content/Synthesizer.h"
#include "tools/content/XorshiftNoise.h"

namespace toytrain::content {

namespace {

// Held as a double so that dividing a sample index by it doesn't round down to whole seconds.
constexpr double Rate = AppSoundSynthesizer::SampleRate;

int Samples(double seconds) { return SoundMix::SamplesIn(seconds, AppSoundSynthesizer::SampleRate); }

// Angles are counted in turns, not radians: 1.0 is a full cycle, so frequency times seconds can be
// passed directly.
double Sine(double turns) { return Synthesizer::SineOfTurns(turns); }

/// Equal-tempered pitch of a MIDI note, from a table of the twelve semitone ratios.
double NoteFrequency(int midi)
{
    static constexpr double Ratios[] = {1.0, 1.0594630943592953, 1.122462048309373, 1.189207115002721,
                                        1.2599210498948732, 1.3348398541700344, 1.4142135623730951,
                                        1.4983070768766815, 1.5874010519681994, 1.681792830507429,
                                        1.7817974362806785, 1.887748625363387};
    // The remainder picks the semitone and the quotient the number of doublings. Note 69 is
    // semitone 9 in octave 5: 8.1758 × 1.6818 = 13.75, doubled five times is 440 Hz. Negative
    // notes would index before the table.
    double frequency = 8.175798915643707 * Ratios[midi % 12];  // C-1
    for (int octave = 0; octave < midi / 12; ++octave) frequency *= 2;
    return frequency;
}

double DecayFactor(double tau) { return SoundMix::DecayFactor(tau, AppSoundSynthesizer::SampleRate); }

/// A music-box note: bright at first, ringing out.
SoundMix::Tone Chime(int midi, double amplitude, double seconds, double tau)
{
    return {NoteFrequency(midi), amplitude, seconds, tau, 0.003, {{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.08}, {4.0, 0.04}}};
}

/// A tone whose pitch glides from `from` to `to` Hz under a half-sine swell, with breath noise.
std::vector<float> Swoosh(double from, double to, double seconds)
{
    const int count = Samples(seconds);
    SoundMix mix(AppSoundSynthesizer::SampleRate, count, false);
    // The start frequency is part of the seed, so the upward and the downward glide get different
    // noise.
    XorshiftNoise rumble(0x5A00u + static_cast<std::uint32_t>(from));
    double phase = 0, lowpass = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / count;
        // Eases the glide in and out: the curve is flat at both ends and passes 0.5 halfway, so
        // the pitch doesn't start or stop moving abruptly.
        const double eased = t * t * (3 - 2 * t);
        // Because the pitch changes, the phase is summed up sample by sample. Multiplying the
        // current frequency by the time would bend the pitch wrongly.
        phase += (from + (to - from) * eased) / Rate;
        // A simple low-pass filter that moves a part of the way towards each new noise value. The
        // part grows from 0.05 to 0.3, so the breath gets brighter as the sound goes on, whichever
        // way the pitch glides.
        lowpass += (0.05 + 0.25 * eased) * (rumble.Next() - lowpass);
        // Half a sine cycle over the whole clip: zero at the start, full in the middle and back
        // near zero at the end, so neither edge clicks.
        const double swell = Sine(0.5 * t);
        mix.Add(i, swell * (0.6 * Sine(phase) + 0.15 * Sine(2 * phase) + 0.5 * lowpass));
    }
    return mix.Normalized(0.45);
}

/// Two chimes, 0.1 s apart.
std::vector<float> TwoNotes(int first, int second)
{
    SoundMix mix(AppSoundSynthesizer::SampleRate, Samples(0.3), false);
    mix.AddTone(0.0, Chime(first, 1.0, 0.3, 0.12));
    // Starts at 0.1 and lasts 0.2, so both notes end with the 0.3 s clip.
    mix.AddTone(0.1, Chime(second, 1.0, 0.2, 0.12));
    return mix.Normalized(0.5);
}

}  // namespace

std::vector<float> AppSoundSynthesizer::Tap()
{
    const int count = Samples(0.12);
    SoundMix mix(AppSoundSynthesizer::SampleRate, count, false);
    XorshiftNoise rumble(0x7A9u);
    const double decayFactor = DecayFactor(0.022);
    double phase = 0, decay = 1;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / count;
        // The pitch falls in a straight line from 950 to 500 Hz over the clip.
        phase += (950.0 - 450.0 * t) / Rate;
        // Noise is mixed in for the first 3 ms only, as the sharp edge of the tap.
        const double click = i < Samples(0.003) ? 0.3 * rumble.Next() : 0.0;
        // Stays at 1 until the last 10 ms and then falls in a straight line, so what the decay has
        // left isn't cut off abruptly.
        const double tail = std::min(1.0, static_cast<double>(count - i) / Samples(0.01));
        mix.Add(i, (Sine(phase) + 0.2 * Sine(3 * phase) + click) * decay * tail);
        decay *= decayFactor;
    }
    return mix.Normalized(0.55);
}

std::vector<float> AppSoundSynthesizer::Error()
{
    // "Uh-oh": a soft hollow voice falling a minor third, the second note drooping a little.
    const int count = Samples(0.6);
    SoundMix mix(AppSoundSynthesizer::SampleRate, count, false);
    // The first note takes 0.24 s and the second the remaining 0.36 s. Position and length are
    // then counted within the current note, so one formula shapes both.
    const int split = Samples(0.24);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const bool first = i < split;
        const int local = first ? i : i - split;
        const int length = first ? split : count - split;
        // The second note sinks by almost 4 percent by its end; the first keeps its pitch.
        const double droop = first ? 1.0 : 1.0 - 0.04 * local / length;
        // Notes 67 and 64 are three semitones apart. The phase runs on across the change, so the
        // wave itself doesn't jump.
        phase += (first ? NoteFrequency(67) : NoteFrequency(64) * droop) / Rate;
        const double attack = std::min(1.0, local / (0.015 * Rate));
        // Each note fades over its last 60 ms and rises over its first 15 ms, so the level is near
        // zero where the two meet.
        const double release = std::min(1.0, static_cast<double>(length - local) / (0.06 * Rate));
        // Varies the loudness, not the pitch, by 8 percent five times a second.
        const double vibrato = 1.0 + 0.08 * Sine(5.0 * i / Rate);
        // Only odd multiples of the pitch are used, which is what makes the voice sound hollow.
        mix.Add(i, attack * release * vibrato * (Sine(phase) + 0.18 * Sine(3 * phase) + 0.06 * Sine(5 * phase)));
    }
    return mix.Normalized(0.6);
}

std::vector<float> AppSoundSynthesizer::TrainConnected()
{
    const int count = Samples(1.4);
    SoundMix mix(AppSoundSynthesizer::SampleRate, count, false);
    // Whistle: a major chord with a breathy edge, tooted twice.
    XorshiftNoise rumble(0xC0FFEEu);
    // Declared outside the loop so that the filtered noise carries on from the first toot into the
    // second.
    double lowpass = 0;
    // The toots run from 0 to 0.28 s and from 0.36 to 0.64 s, which leaves them clear of the chime
    // that starts at 0.74 s.
    for (double start : {0.0, 0.36}) {
        const int from = Samples(start);
        const int length = Samples(0.28);
        for (int i = 0; i < length; ++i) {
            const double t = static_cast<double>(i) / Rate;
            const double attack = std::min(1.0, i / (0.03 * Rate));
            const double release = std::min(1.0, static_cast<double>(length - i) / (0.05 * Rate));
            lowpass += 0.3 * (rumble.Next() - lowpass);
            // Notes 74, 78 and 81 are a root with its major third and fifth. The pitches are
            // constant, so frequency times time is enough here and no running phase is needed.
            const double chord = Sine(NoteFrequency(74) * t) + 0.8 * Sine(NoteFrequency(78) * t) + 0.7 * Sine(NoteFrequency(81) * t);
            mix.Add(from + i, 0.3 * attack * release * (chord + 0.6 * lowpass));
        }
    }
    // Chime: a rising arpeggio.
    const int arpeggio[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) {
        // The notes start at 0.74, 0.84, 0.94 and 1.04 s, and each is given the time left until
        // 1.4 s, so none runs past the end of the clip.
        const double start = 0.74 + 0.1 * k;
        mix.AddTone(start, Chime(arpeggio[k], 0.9, 1.4 - start, 0.22));
    }
    return mix.Normalized(0.65);
}

std::vector<float> AppSoundSynthesizer::ZoomToExpert() { return Swoosh(350.0, 1000.0, 0.4); }

// The same glide as the other zoom with the two pitches exchanged, so the pair is heard as
// opposites.
std::vector<float> AppSoundSynthesizer::ZoomToSkins() { return Swoosh(1000.0, 350.0, 0.4); }

// Showing rises from 79 to 84 and hiding plays the same two notes falling.
std::vector<float> AppSoundSynthesizer::RemoteControlShow() { return TwoNotes(79, 84); }

std::vector<float> AppSoundSynthesizer::RemoteControlHide() { return TwoNotes(84, 79); }

std::vector<float> AppSoundSynthesizer::TutorialNext()
{
    SoundMix mix(AppSoundSynthesizer::SampleRate, Samples(0.5), false);
    // The highest partial is at 4.2 and not at a whole multiple, which gives the note a slightly
    // metallic, bell-like ring.
    mix.AddTone(0.0, {NoteFrequency(88), 1.0, 0.5, 0.16, 0.002, {{1.0, 1.0}, {2.0, 0.4}, {3.0, 0.15}, {4.2, 0.1}}});
    return mix.Normalized(0.5);
}

std::vector<float> AppSoundSynthesizer::MenuMusic()
{
    // C - G - Am - F, C - F - G - C, F - C - Dm - G: the last bar leads back into the first.
    static constexpr int Roots[MusicBars] = {48, 43, 45, 41, 48, 41, 43, 48, 41, 48, 50, 43};
    // Read by the same bar index as the roots, so the two lists must be changed together. The true
    // entries belong to root 45 (Am) and root 50 (Dm).
    static constexpr bool Minor[MusicBars] = {false, false, true, false, false, false, false, false, false, false, true, false};
    // Music-box melody in eighth notes; 0 is a rest.
    static constexpr int Melody[MusicBars][8] = {
        {76, 0, 79, 0, 84, 0, 79, 0}, {83, 0, 79, 0, 74, 0, 79, 0}, {81, 0, 76, 0, 72, 0, 76, 0},
        {77, 0, 81, 0, 84, 81, 77, 0}, {79, 0, 76, 79, 84, 0, 0, 0}, {81, 0, 77, 81, 84, 0, 81, 0},
        {79, 0, 83, 0, 86, 0, 83, 79}, {84, 0, 0, 0, 79, 0, 76, 0}, {77, 0, 81, 0, 77, 0, 72, 0},
        {76, 0, 79, 0, 76, 0, 72, 0}, {74, 0, 77, 0, 81, 0, 77, 0}, {79, 0, 83, 0, 74, 0, 71, 0},
    };
    // Derived from the whole number of samples in a beat, so that tones placed in seconds stay in
    // step with the mix length and the clicks, which are counted in samples.
    const double beat = static_cast<double>(MusicBeatSamples) / Rate;
    const double bar = 4 * beat;
    // This is the only mix here created with true. Tones near the end ring past its length: the
    // last bar's chord lasts 0.6 s longer than the bar.
    SoundMix mix(AppSoundSynthesizer::SampleRate, MusicBars * 4 * MusicBeatSamples, true);
    for (int b = 0; b < MusicBars; ++b) {
        // The chord lies an octave above the root, with the third at 15 or 16 semitones for minor
        // or major. Root 48 gives 60, 64 and 67; the minor root 45 gives 57, 60 and 64.
        const double start = b * bar;
        // Soft chord: root, third and fifth, swelling in and ringing into the next bar.
        for (int interval : {12, Minor[b] ? 15 : 16, 19})
            mix.AddTone(start, {NoteFrequency(Roots[b] + interval), 0.05, bar + 0.6, 2.5, 0.35, {{1.0, 1.0}, {2.0, 0.15}}, 0.6});
        // The bass plays the root itself on the first and third beats, leaving the second and
        // fourth to the rail clicks.
        for (int beatInBar : {0, 2})
            mix.AddTone(start + beatInBar * beat, {NoteFrequency(Roots[b]), 0.22, 1.2, 0.35, 0.006, {{1.0, 1.0}, {2.0, 0.3}}});
        // An eighth note is half a beat, so entry 3 starts 1.5 beats into the bar.
        for (int eighth = 0; eighth < 8; ++eighth)
            if (Melody[b][eighth] != 0) mix.AddTone(start + eighth * beat / 2, Chime(Melody[b][eighth], 0.2, 1.6, 0.45));
    }
    // Clickety-clack of the rails on the second and fourth beats.
    XorshiftNoise rumble(0x7A11u);
    const int clickLength = Samples(0.03);
    // Here b counts beats, not bars, in steps of two. Adding 1.0 lands on the second or fourth
    // beat and 1.22 gives the quick second clack. The last one starts at 47.22 of 48 beats.
    for (int b = 0; b < MusicBars * 4; b += 2) {
        for (double offset : {1.0, 1.22}) {
            const int from = static_cast<int>((b + offset) * MusicBeatSamples);
            double previous = 0, decay = 1;
            for (int i = 0; i < clickLength; ++i) {
                const double noise = rumble.Next();
                // Taking the difference from the previous noise value removes the low frequencies
                // and leaves a thin, dry click. The previous value and the decay start afresh for
                // each click.
                mix.Add(from + i, 0.035 * (noise - previous) * decay);
                previous = noise;
                decay *= DecayFactor(0.006);
            }
        }
    }
    return mix.Normalized(0.5);
}

}  // namespace toytrain::content
