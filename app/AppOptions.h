#pragma once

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
    /// per step into this folder.
    std::optional<std::string> tour;
    /// A mono WAV file (any rate) that stands in for the microphone.
    std::optional<std::string> microphoneFile;
    /// Write a link log (btsnoop) of every GATT write and notification into this file.
    std::optional<std::string> capture;
    /// The link log keeps the data packets of sound uploads (a recording is a child's voice).
    bool captureVoice = false;

    /// The options of `arguments` (without the program name); a bad argument throws
    /// common::ArgumentError saying which.
    static AppOptions Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

}  // namespace toytrain::app
