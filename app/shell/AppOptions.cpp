/*
 * Turns the command line into one AppOptions value in two stages. A loop reads the arguments left
 * to right and stores each option; the checks after it test combinations, so the order in which
 * options were typed doesn't affect them. Options with a value take it through a helper that moves
 * the loop's index, and counts are also parsed strictly. The first problem found throws
 * ArgumentError, so a caller gets either a consistent set of options or none. The voice lookup and
 * the usage text stand apart from parsing and keep no state.
 */
#include "app/shell/AppOptions.h"

#include <charconv>

#include "common/Errors.h"

namespace toytrain::app {

namespace {

// Moves the caller's index onto the value, so the loop's own increment then lands on the next
// option: for {"--frames", "600", "--tablet"} the index goes from 0 to 1 here and the loop
// continues at 2. The result refers into `arguments` and is valid only as long as that vector is
// unchanged.
const std::string& ValueOf(const std::vector<std::string>& arguments, std::size_t& index)
{
    // Checked before the increment, while `index` still names the option, so the message can quote
    // it.
    if (index + 1 >= arguments.size()) throw common::ArgumentError(arguments[index] + " needs a value.");
    return arguments[++index];
}

int PositiveCount(const std::string& option, const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Three rejections in one: no number or one too large for int (`error`), trailing text (for
    // "12px" parsing stops at the 'p', short of the end), and values below 1. from_chars also
    // skips no leading spaces and takes no plus sign, so " 5" and "+5" fail too.
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        throw common::ArgumentError(option + " needs a positive whole number, not '" + text + "'.");
    }
    return value;
}

}  // namespace

AppOptions AppOptions::Parse(const std::vector<std::string>& arguments)
{
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A reference to the element, bound before a value is fetched: it still names the option
        // after ValueOf has moved `i`.
        const std::string& argument = arguments[i];
        if (argument == "--simulate") {
            // Both radio options write the same field, so the later one wins: "--ble --simulate"
            // ends as Simulated.
            options.radio = Radio::Simulated;
        } else if (argument == "--ble") {
            options.radio = Radio::Real;
        } else if (argument == "--tablet") {
            options.tablet = true;
        } else if (argument == "--language") {
            const std::string& code = ValueOf(arguments, i);
            // An empty argument counts as a value for ValueOf, so each text option refuses it
            // here; otherwise the optional would be set but hold nothing usable.
            if (code.empty()) throw common::ArgumentError("--language needs a language code such as 'de'.");
            options.language = code;
        } else if (argument == "--frames") {
            options.frames = PositiveCount(argument, ValueOf(arguments, i));
        } else if (argument == "--tour") {
            const std::string& folder = ValueOf(arguments, i);
            if (folder.empty()) throw common::ArgumentError("--tour needs a folder for its pictures.");
            options.tour = folder;
        } else if (argument == "--tour-known-looks") {
            const std::string& file = ValueOf(arguments, i);
            if (file.empty()) throw common::ArgumentError("--tour-known-looks needs the file listing the known look faults.");
            options.tourKnownLooks = file;
        } else if (argument == "--memory-budget") {
            options.memoryBudgetMb = PositiveCount(argument, ValueOf(arguments, i));
        } else if (argument == "--tour-picture-width") {
            options.tourPictureWidth = PositiveCount(argument, ValueOf(arguments, i));
        } else if (argument == "--microphone-file") {
            const std::string& file = ValueOf(arguments, i);
            if (file.empty()) throw common::ArgumentError("--microphone-file needs a WAV file.");
            options.microphoneFile = file;
        } else if (argument == "--bluez-bus") {
            const std::string& address = ValueOf(arguments, i);
            if (address.empty()) throw common::ArgumentError("--bluez-bus needs a D-Bus address such as 'unix:path=/tmp/bus'.");
            options.bluezBus = address;
        } else if (argument == "--capture") {
            const std::string& file = ValueOf(arguments, i);
            if (file.empty()) throw common::ArgumentError("--capture needs a file for the link log.");
            options.capture = file;
        } else if (argument == "--capture-voice") {
            options.captureVoice = true;
        } else {
            // Also reached by a stray value: in "--frames 5 6" the 6 is read as an option of its
            // own.
            throw common::ArgumentError("Unknown argument '" + argument + "'.");
        }
    }
    // Has to run before the radio is set to Real below, which would hide an explicit --simulate.
    if (options.bluezBus && options.radio == Radio::Simulated) {
        throw common::ArgumentError("--bluez-bus is where bluetoothd is: it goes with --ble, not with --simulate.");
    }
    // The bus implies the real radio, so --ble may be left out; Automatic and Real both end as
    // Real.
    if (options.bluezBus) options.radio = Radio::Real;
    // Over BlueZ the tour reads the engine from the stand-in bluetoothd: it needs that one's bus.
    if (options.tour && options.radio == Radio::Real && !options.bluezBus) {
        throw common::ArgumentError("--tour runs against the simulated engine, not with --ble.");
    }
    // The options that only refine another one are refused without it rather than silently
    // ignored.
    if (options.tourKnownLooks && !options.tour) {
        throw common::ArgumentError("--tour-known-looks goes with --tour <dir>.");
    }
    if (options.tourPictureWidth && !options.tour) {
        throw common::ArgumentError("--tour-picture-width sizes the tour's pictures: it goes with --tour <dir>.");
    }
    if (options.captureVoice && !options.capture) {
        throw common::ArgumentError("--capture-voice needs --capture <file>.");
    }
    if (options.memoryBudgetMb && !options.tour) {
        throw common::ArgumentError("--memory-budget holds the tour to a budget: it goes with --tour <dir>.");
    }
    // Real without a bus has thrown above, so this only turns Automatic into Simulated: a tour
    // then runs the same on a machine with a Bluetooth adapter as on one without.
    if (options.tour && !options.bluezBus) options.radio = Radio::Simulated;
    return options;
}

// Folders are tried in order and the first hit ends the search; an empty list gives nullopt.
std::optional<std::string> AppOptions::TourVoice(const std::vector<std::filesystem::path>& sourceFolders)
{
    for (const auto& folder : sourceFolders) {
        const std::filesystem::path voice = folder / "tests" / "audio" / "fixtures" / "voice_take.wav";
        std::error_code error;
        // The overload with an error code returns false for a missing or unreadable path instead
        // of throwing, so the search goes on to the next folder. Normalising works on the text
        // alone: a folder "build/.." gives "tests/audio/fixtures/voice_take.wav".
        if (std::filesystem::is_regular_file(voice, error)) return voice.lexically_normal().string();
    }
    return std::nullopt;
}

const char* AppOptions::Usage()
{
    // Adjacent literals join into one string with static lifetime, so the caller must not free it.
    // A new option needs its text here as well as its branch in Parse.
    return "usage: toytrain-app [--simulate | --ble] [--bluez-bus <address>] [--language <code>] [--tablet]\n"
           "                    [--frames <n>] [--tour <dir> [--memory-budget <MB>] [--tour-picture-width <px>]] [--microphone-file <wav>]\n"
           "                    [--capture <file> [--capture-voice]]\n"
           "  --simulate         drive the simulated train engine (the default without a Bluetooth adapter)\n"
           "  --ble              use the Bluetooth adapter even when none is found\n"
           "  --bluez-bus <address>  reach bluetoothd on this D-Bus bus, not the system bus (implies --ble;\n"
           "                     scripts/ble-demo runs the stand-in bluetoothd on a private one)\n"
           "  --language <code>  run in this language instead of the system's (e.g. de, ja)\n"
           "  --tablet           a tablet's window shape and density instead of a phone's\n"
           "  --frames <n>       quit after n engine frames\n"
           "  --tour <dir>       walk through every screen offscreen, a picture per step into dir\n"
           "  --tour-known-looks <file>  the look faults the tour reports as known, not as failures\n"
           "                     (it records --microphone-file, or the voice shipped with the tests);\n"
           "                     with --bluez-bus its connection, driving and upload over the stand-in bluetoothd\n"
           "  --memory-budget <MB>  the tour fails when the app has held more than MB in RAM by its end\n"
           "  --tour-picture-width <px>  the tour saves its pictures scaled down to this width\n"
           "  --microphone-file <wav>  a mono WAV file (4 to 192 kHz) plays as the microphone\n"
           "  --capture <file>   write the link's GATT writes and notifications into file (btsnoop,\n"
           "                     for Wireshark); sound uploads' data packets are zeroed\n"
           "  --capture-voice    keep the sound uploads' data packets (recordings) in the capture\n";
}

}  // namespace toytrain::app
