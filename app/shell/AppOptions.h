#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace toytrain::app {

/// The app's command line.
struct AppOptions {
    enum class Radio { Automatic, Simulated, Real };

    /// Automatic: the simulated engine when the machine has no Bluetooth adapter.
    Radio radio = Radio::Automatic;
    /// A locale code ("de", "ja_JP") replacing the system's language.
    std::optional<std::string> language;
    bool tablet = false;
    /// Quit after this many engine frames (the first of them drawn).
    std::optional<int> frames;
    /// Walk the app through its tour offscreen against the simulated engine, writing a picture
    /// per step into this folder; with `bluezBus`, the part of it a real stack takes, against the
    /// stand-in bluetoothd's engine.
    std::optional<std::string> tour;
    /// The look faults the tour knows of (`Tour::ParseKnownLookFaults`): reported, not failed.
    std::optional<std::string> tourKnownLooks;
    /// The tour fails when the app has held more than this many MB in RAM by its end.
    std::optional<int> memoryBudgetMb;
    /// The tour saves its pictures scaled down to this width (the documentation's pictures).
    std::optional<int> tourPictureWidth;
    /// A mono WAV file (4 to 192 kHz) that stands in for the microphone. The tour without one
    /// records the voice shipped with the tests (`TourVoice`).
    std::optional<std::string> microphoneFile;
    /// The D-Bus bus on which the machine's central talks to bluetoothd, in place of the system
    /// bus (a private bus with the stand-in bluetoothd); selects the real central.
    std::optional<std::string> bluezBus;
    /// Write a link log (btsnoop) of every GATT write and notification into this file.
    std::optional<std::string> capture;
    /// The link log keeps the data packets of sound uploads (a recording is a child's voice).
    bool captureVoice = false;

    /// The voice the tour records when none is given: `tests/audio/fixtures/voice_take.wav` of
    /// the first of `sourceFolders` that has it; absent when none has.
    static std::optional<std::string> TourVoice(const std::vector<std::filesystem::path>& sourceFolders);

    /// The options of `arguments` (without the program name); a bad argument throws
    /// common::ArgumentError saying which.
    static AppOptions Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

}  // namespace toytrain::app
