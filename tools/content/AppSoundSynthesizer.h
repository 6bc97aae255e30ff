#pragma once

#include <vector>

namespace toytrain::content {

/// The app's own interface sounds and menu music, synthesised at 44.1 kHz with IEEE
/// arithmetic only (no libm), so every machine makes the same samples. Each sound is
/// returned as floats whose loudest sample has the magnitude the sound is meant to have.
class AppSoundSynthesizer {
public:
    static constexpr int SampleRate = 44100;
    /// The menu music: 12 bars of 4 beats at 100 beats per minute.
    static constexpr int MusicBars = 12;
    static constexpr int MusicBeatSamples = SampleRate * 60 / 100;

    /// A soft wooden "tock" for every button (0.12 s).
    static std::vector<float> Tap();
    /// A friendly falling "uh-oh" for every error dialog (0.6 s).
    static std::vector<float> Error();
    /// Two toots of a train whistle and a rising chime: the engine is there (1.4 s).
    static std::vector<float> TrainConnected();
    /// A rising swoosh into the sound expert view (0.4 s).
    static std::vector<float> ZoomToExpert();
    /// A falling swoosh back to the sound skins (0.4 s).
    static std::vector<float> ZoomToSkins();
    /// Two quick rising notes as the remote-control panel slides in (0.3 s).
    static std::vector<float> RemoteControlShow();
    /// The same two notes falling as it slides out (0.3 s).
    static std::vector<float> RemoteControlHide();
    /// A bright bell on each tutorial step (0.5 s).
    static std::vector<float> TutorialNext();
    /// The menu music, a music box over soft chords and bass with a gentle clickety-clack of
    /// rails. Notes ringing past the end are folded onto the start, so it loops seamlessly.
    static std::vector<float> MenuMusic();
};

}  // namespace toytrain::content
