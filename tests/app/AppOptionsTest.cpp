/*
 * Pins how an argument list becomes an `AppOptions`: what stays empty by default, which radio a
 * combination yields, where the tour's voice is looked for and how each refusal is worded. The
 * radio is the choice that options share. Without options it is automatic, `--simulate` or a plain
 * tour makes it simulated, and `--ble` or a bus address makes it real, even for a tour.
 */
#include <gtest/gtest.h>

#include "app/shell/AppOptions.h"
#include "common/Errors.h"
#include "testing/Harness.h"

namespace toytrain::app {
namespace {

TEST(AppOptions, WithoutArgumentsTheRadioIsChosenByTheMachineAndNothingEnds)
{
    const AppOptions options = AppOptions::Parse({});
    EXPECT_EQ(options.radio, AppOptions::Radio::Automatic);
    // An empty `language` or `tour` means that the option was not given, which differs from giving
    // an empty value: that is refused.
    EXPECT_FALSE(options.language);
    EXPECT_FALSE(options.tablet);
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.tour);
}

TEST(AppOptions, EveryOptionIsRead)
{
    // The list holds no program name; its first element is already an option.
    const AppOptions options =
        AppOptions::Parse({"--simulate", "--language", "ja", "--tablet", "--frames", "600", "--microphone-file", "take.wav"});
    EXPECT_EQ(options.radio, AppOptions::Radio::Simulated);
    EXPECT_EQ(options.language, "ja");
    EXPECT_TRUE(options.tablet);
    EXPECT_EQ(options.frames, 600);
    EXPECT_EQ(options.microphoneFile, "take.wav");
    EXPECT_EQ(AppOptions::Parse({"--ble"}).radio, AppOptions::Radio::Real);
    // The bus address selects the real radio by itself, without `--ble` beside it.
    const AppOptions overBluez = AppOptions::Parse({"--bluez-bus", "unix:path=/tmp/bus"});
    EXPECT_EQ(overBluez.radio, AppOptions::Radio::Real);
    EXPECT_EQ(overBluez.bluezBus, "unix:path=/tmp/bus");
}

TEST(AppOptions, TheTourNamesItsFolderAndRunsAgainstTheSimulatedEngine)
{
    // Neither radio option is given here, so the simulated radio expected below comes from
    // `--tour` alone.
    const AppOptions options =
        AppOptions::Parse({"--tour", "/tmp/pictures", "--microphone-file", "voice.wav", "--tour-known-looks", "known.tsv"});
    EXPECT_EQ(options.tour, "/tmp/pictures");
    EXPECT_EQ(options.tourKnownLooks, "known.tsv");
    EXPECT_EQ(options.microphoneFile, "voice.wav");
    EXPECT_EQ(options.radio, AppOptions::Radio::Simulated);
    EXPECT_FALSE(options.memoryBudgetMb);
    EXPECT_EQ(AppOptions::Parse({"--tour", "/tmp/pictures", "--memory-budget", "150"}).memoryBudgetMb, 150);
    EXPECT_EQ(AppOptions::Parse({"--tour", "/tmp/pictures", "--tour-picture-width", "640"}).tourPictureWidth, 640);
}

TEST(AppOptions, TheTourOverTheStandInsBusRunsOnTheRealCentral)
{
    const AppOptions options = AppOptions::Parse({"--tour", "/tmp/pictures", "--bluez-bus", "unix:path=/tmp/bus"});
    EXPECT_EQ(options.tour, "/tmp/pictures");
    EXPECT_EQ(options.bluezBus, "unix:path=/tmp/bus");
    EXPECT_EQ(options.radio, AppOptions::Radio::Real);
    // `--ble` is accepted with a tour here because a bus address comes too. The same pair without
    // an address is refused, as the table of bad arguments shows.
    EXPECT_EQ(AppOptions::Parse({"--ble", "--tour", "pictures", "--bluez-bus", "unix:path=/tmp/bus"}).radio,
              AppOptions::Radio::Real);
}

TEST(AppOptions, TheTourWithoutAVoiceIsTakenAndLaterFindsTheOneShippedWithTheTests)
{
    // Parsing does not look for a voice: it leaves `microphoneFile` empty, and `TourVoice`
    // searches a list of folders as a separate step.
    const AppOptions options = AppOptions::Parse({"--tour", "pictures"});
    EXPECT_EQ(options.tour, "pictures");
    EXPECT_FALSE(options.microphoneFile);

    const std::filesystem::path source(engine::testing::Harness::SourceFolder());
    // Results are compared as text, so the expected path is normalised to one spelling.
    const std::string shipped = (source / "tests/audio/fixtures/voice_take.wav").lexically_normal().string();
    EXPECT_EQ(AppOptions::TourVoice({source}), shipped);
    // The first folder has no voice and is passed over. The second, `app/..`, leads back to the
    // source folder, and its result must come out without the detour, equal to `shipped`.
    EXPECT_EQ(AppOptions::TourVoice({source / "no-such-folder", source / "app" / ".."}), shipped);
    // The parent of `app` does hold the voice, yet nothing is found: only the listed folders
    // count, not the ones above them.
    EXPECT_EQ(AppOptions::TourVoice({source / "app", source / "no-such-folder"}), std::nullopt);
    EXPECT_EQ(AppOptions::TourVoice({}), std::nullopt);
}

TEST(AppOptions, ACaptureNamesItsFileAndKeepsVoicesOnlyWhenAskedByName)
{
    const AppOptions plain = AppOptions::Parse({"--capture", "link.btsnoop"});
    EXPECT_EQ(plain.capture, "link.btsnoop");
    EXPECT_FALSE(plain.captureVoice);
    // The voice flag comes before the file it depends on, so whether the pair is complete can be
    // judged only after the whole list is read.
    EXPECT_TRUE(AppOptions::Parse({"--capture-voice", "--capture", "link.btsnoop"}).captureVoice);
    EXPECT_FALSE(AppOptions::Parse({}).capture.has_value());
}

TEST(AppOptions, BadArgumentsAreRefusedSayingWhatIsWrong)
{
    // A missing value and an empty one get different messages, as with `--language`. Numbers must
    // be whole and positive to the last character: `12x` is refused and not read as 12. Options
    // that depend on `--tour` or `--capture` are refused when given alone, even if their own value
    // is good.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--fast"}, "Unknown argument '--fast'."},
        {{"--frames"}, "--frames needs a value."},
        {{"--frames", "0"}, "--frames needs a positive whole number, not '0'."},
        {{"--frames", "12x"}, "--frames needs a positive whole number, not '12x'."},
        {{"--language"}, "--language needs a value."},
        {{"--language", ""}, "--language needs a language code such as 'de'."},
        {{"--tour"}, "--tour needs a value."},
        {{"--tour", ""}, "--tour needs a folder for its pictures."},
        {{"--tour", "pictures", "--tour-known-looks", ""}, "--tour-known-looks needs the file listing the known look faults."},
        {{"--tour-known-looks", "known.tsv"}, "--tour-known-looks goes with --tour <dir>."},
        {{"--microphone-file"}, "--microphone-file needs a value."},
        {{"--microphone-file", ""}, "--microphone-file needs a WAV file."},
        {{"--tour", "pictures", "--microphone-file", "voice.wav", "--ble"},
         "--tour runs against the simulated engine, not with --ble."},
        {{"--bluez-bus"}, "--bluez-bus needs a value."},
        {{"--bluez-bus", ""}, "--bluez-bus needs a D-Bus address such as 'unix:path=/tmp/bus'."},
        {{"--simulate", "--bluez-bus", "unix:path=/tmp/bus"},
         "--bluez-bus is where bluetoothd is: it goes with --ble, not with --simulate."},
        {{"--capture"}, "--capture needs a value."},
        {{"--capture", ""}, "--capture needs a file for the link log."},
        {{"--capture-voice"}, "--capture-voice needs --capture <file>."},
        {{"--tour", "pictures", "--memory-budget"}, "--memory-budget needs a value."},
        {{"--tour", "pictures", "--memory-budget", "0"}, "--memory-budget needs a positive whole number, not '0'."},
        {{"--memory-budget", "150"}, "--memory-budget holds the tour to a budget: it goes with --tour <dir>."},
        {{"--tour", "pictures", "--tour-picture-width", "-1"}, "--tour-picture-width needs a positive whole number, not '-1'."},
        {{"--tour-picture-width", "640"}, "--tour-picture-width sizes the tour's pictures: it goes with --tour <dir>."},
    };
    for (const auto& c : cases) {
        try {
            AppOptions::Parse(c.arguments);
            // Reached only when `Parse` accepts the list; the message then tells which row it was.
            // An exception of another type is not caught here and ends the test, so later rows
            // would not run.
            ADD_FAILURE() << c.message;
        } catch (const common::ArgumentError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace toytrain::app
