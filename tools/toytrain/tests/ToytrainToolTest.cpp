/*
 * Tests the command-line tool from outside: each test starts the built program as a child process
 * and checks what it printed or how it exited. RunTool starts it and collects the results;
 * ExpectOutput and ExpectError wrap it where the text is known to the byte, while tests whose
 * output holds timings or system texts search for fixed parts. The capture tests chain two runs,
 * one writing a link log and the next decoding it. Files a test makes lie in the temporary folder
 * under names with the process id, so test processes running side by side do not share them.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/ProgramCommand.h"

namespace {

// What one run left behind. The exit code stays -1 when the program could not be started or was
// ended by a signal, so such a run matches neither the expected 0 nor the expected 1.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Returns the whole file, or an empty string if it cannot be opened; a run that never started
// therefore reads as one that printed nothing, and its exit code tells the difference.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Runs the tool with the arguments, each passed as one word exactly as given (no shell), and
/// collects what it printed; `program` is the tool's file.
Result RunTool(const std::vector<std::string>& arguments, const std::string& program = TOYTRAIN_TOOL_PATH)
{
    // Google Test gives this only while a test is running, so RunTool cannot be called from
    // outside one.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Runs within one test follow each other and may reuse the same two files; the test name and
    // process id keep tests in other processes away from them.
    const std::string base = ::testing::TempDir() + "toytrain_" + test->name() + "_" + std::to_string(getpid());
    const std::string outPath = base + ".out";
    const std::string errPath = base + ".err";
    std::vector<std::string> words = toytrain::testing::ProgramCommand(TOYTRAIN_EMULATOR, program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of `words`, which must not be changed or go out of scope
    // before the spawn. The list needs a null pointer at its end.
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Output goes to files and not to pipes, so the child cannot block on a full pipe while the
    // parent waits for it. O_TRUNC clears what an earlier run left.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first word has to be a path. It returns an error
    // number, with 0 for success. The child gets this process's environment.
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);

    Result result;
    int status = 0;
    // The exit code is taken only from a child that was started, waited for and ended by itself.
    // The wait also has to come before the files are read, since until then the output may be
    // incomplete.
    if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return result;
}

// For runs that succeed: the output must match to the last newline, and nothing may appear on
// standard error.
void ExpectOutput(const std::vector<std::string>& arguments, const std::string& expected)
{
    const auto result = RunTool(arguments);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, expected);
}

// For runs that fail: `text` is the message without the "error: " prefix and the newline. It has
// to be the whole of standard error, so commands that also print their progress there on failure
// need RunTool and a search instead.
void ExpectError(const std::vector<std::string>& arguments, const std::string& text)
{
    const auto result = RunTool(arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "error: " + text + "\n");
}

// The frames are a start byte AA, a length that counts the identifier and payload, those bytes,
// and a checksum that brings the sum after AA to a multiple of 256. For "AA 02 02 3A C2" that is
// 02 + 02 + 3A = 3E, and 100 - 3E = C2, all in hexadecimal.
TEST(ToytrainTool, FramesPrintsOneWriteLinePerCommand)
{
    ExpectOutput({"frames", "light", "Red"}, "write AA 02 02 3A C2\n");
    ExpectOutput({"frames", "remote-control", "Backward", "Neutral"}, "write AA 02 01 00 FD\n");
    ExpectOutput({"frames", "remote-control", "Backward", "Speed5"}, "write AA 02 01 15 E8\n");
    ExpectOutput({"frames", "play-recorded", "true"}, "write AA 02 03 01 FA\n");
    ExpectOutput({"frames", "firmware-request"}, "write AA 02 54 00 AA\n");
    ExpectOutput({"frames", "status-request"}, "write AA 02 51 00 AD\n");
    ExpectOutput({"frames", "factory-reset"}, "write AA 03 71 5A A5 8D\n");
    ExpectOutput({"frames", "tag-configure", "BlazeActionTunnel", "SlowBackward"}, "write AA 03 52 54 04 53\n");
}

// A request that the engine answers is followed by a line naming the response to wait for. Delays
// are printed with as few digits as they need: 2 and not 2.0.
TEST(ToytrainTool, FramesPrintsWaitsAndShortestDelays)
{
    ExpectOutput({"frames", "change-sound", "Horn", "Skin2"}, "write AA 03 56 39 F1 7D\nwait ChangeSoundResponse\n");
    ExpectOutput({"frames", "delay", "2"}, "delay 2\n");
    ExpectOutput({"frames", "delay", "0.5"}, "delay 0.5\n");
    ExpectOutput({"frames", "delay", "0.03"}, "delay 0.03\n");
}

TEST(ToytrainTool, ChangeSoundOfAnAccessoryPrintsProgramsWaitAndPreview)
{
    const auto result = RunTool({"frames", "change-sound", "CascadeTunnel", "Skin1"});
    EXPECT_EQ(result.exitCode, 0);
    std::vector<std::string> lines;
    std::istringstream text(result.out);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Six store frames, one wait, one write and one delay make nine lines. The assertion ends the
    // test on any other count, before the fixed indices below could reach past the end.
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(lines[0], "write-without-response AA 16 50 51 00 03 99 04 3F 6A 08 1E 00 01 3F 5A 00 01 EF 04 DF AA 00 01 C2");
    // The first frame is compared in full above; for the other five the common start is enough.
    // The prefix stops in the middle of a byte, "0", because the byte's second digit may differ
    // from frame to frame.
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(lines[i].starts_with("write-without-response AA 16 50 51 0")) << lines[i];
    EXPECT_EQ(lines[6], "wait StorePortalActionResponse");
    EXPECT_EQ(lines[7], "write AA 02 0A 99 5B");
    EXPECT_EQ(lines[8], "delay 2");
}

TEST(ToytrainTool, ChangeAllStoresOnlyTheListedAccessories)
{
    // Without accessories there is nothing to store, so the one sound change is the whole output.
    // The second AA in the frame is payload and not a new start byte.
    ExpectOutput({"frames", "change-all", "Skin1"}, "write AA 03 56 AA F0 0D\nwait ChangeSoundResponse\n");

    // With accessories named, their programs are stored and confirmed first and the sound change
    // follows. Only the first frame and the closing lines are compared, which leaves the frames
    // between them open.
    const auto result = RunTool({"frames", "change-all", "Skin1", "DepotWash", "Horn"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.starts_with(
        "write-without-response AA 1C 50 4E 00 04 EF 04 DF AA 03 0D 8D 01 EF 61 40 01 19 84 3F 3A 15 46 15 03 91 3A 0F 01 33\n"))
        << result.out;
    EXPECT_TRUE(result.out.ends_with("wait StorePortalActionResponse\nwrite AA 03 56 AA F0 0D\nwait ChangeSoundResponse\n"))
        << result.out;
}

// The first line is the upload header: after AA 06 06 come the size in four bytes, highest first,
// and the slot. 5F is 95 bytes and D7 is slot 215. The stream follows in packets of 16 bytes, the
// last filled up with zeros: 95 bytes take six packets and one zero.
TEST(ToytrainTool, PacketsPrintsTheUploadOfAStreamOrOfTheSilence)
{
    ExpectOutput({"packets", "SilenceHack", "silence"},
                 "AA 06 06 00 00 00 5F D7\n"
                 "40 00 E0 2E 53 00 00 00 40 01 00 00 91 C0 06 30\n"
                 "C5 D0 CF 87 32 1E 37 50 B1 60 73 13 57 30 ED 02\n"
                 "6E 2F 30 05 76 53 D9 0B 99 9B C9 8D B2 9E FB 11\n"
                 "8C AB 00 7C 30 87 B4 40 63 04 B5 DA 39 1D 02 4F\n"
                 "EF 06 2C D8 85 6C 12 D5 60 37 2C B8 DA 46 56 86\n"
                 "E6 A8 33 E6 8D 05 00 6D FE B6 00 00 CE FF FF 00\n");
    // The 20 input bytes do not go out unchanged. Bytes 4 to 7 become 08 00 00 00, the count of
    // bytes after the 12-byte header with the lowest byte first (20 - 12 = 8), and the last two
    // become FF FF. Twelve zeros then fill the second packet.
    ExpectOutput({"packets", "WashingStationForwardRecord", "000102030405060708090a0b0c0d0e0f10111213"},
                 "AA 06 06 00 00 00 14 90\n"
                 "00 01 02 03 08 00 00 00 08 09 0A 0B 0C 0D 0E 0F\n"
                 "10 11 FF FF 00 00 00 00 00 00 00 00 00 00 00 00\n");
}

// The second frame has length 01, an identifier without payload, and the 00 after its checksum is
// ignored. Identifier 63 has no name and is printed as the decimal number 99. Hexadecimal digits
// may be in either case.
TEST(ToytrainTool, ParsePrintsTheIdentifierAndPayload)
{
    ExpectOutput({"parse", "aa0280027C"}, "PressKeyNotify 02\n");
    ExpectOutput({"parse", "AA01807F00"}, "PressKeyNotify\n");
    ExpectOutput({"parse", "AA0263019A"}, "99 01\n");
}

// In the checksum message the computed value comes first and the received one second: C2 is 194
// and C3 is 195. "AA0" fails before any parsing, because an odd number of digits does not make
// whole bytes.
TEST(ToytrainTool, ErrorsGoToStandardErrorWithExitCodeOne)
{
    ExpectError({"frames", "light", "Purpl"}, "unknown LightState name 'Purpl'");
    ExpectError({"frames", "light"}, "usage: toytrain frames light <LightState name>");
    ExpectError({"frames", "change-all", "Skin1", "Nowhere"}, "unknown SoundTarget name 'Nowhere'");
    ExpectError({"frames", "portal-actions", "Forward", "Skin1"}, "No specific tag ID defined for SoundTarget 'Forward'.");
    ExpectError({"frames", "delay", "soon"}, "invalid number of seconds 'soon'");
    ExpectError({"parse", "AA02023AC3"}, "Checksum not valid:194 != 195");
    ExpectError({"parse", "AA0280"}, "Not enough bytes to parse message");
    ExpectError({"parse", "AA0"}, "invalid hexadecimal string 'AA0'");
    ExpectError({"packets", "ForwardRecord", "0102"}, "An encoded sound of 2 bytes is shorter than its 12-byte header.");
    ExpectError({"teleport"}, "unknown command 'teleport'; see 'toytrain --help'");
    ExpectError({}, "missing command; see 'toytrain --help'");
}

// Quoted text shows at most 40 characters and then the number left out: 131071 characters give
// 131031 more. Control bytes and bytes that are not valid UTF-8 appear as \x and two capital
// digits, a backslash is doubled, and printable letters such as ü stay as they are. This keeps an
// argument from sending control sequences to the terminal that shows the error.
TEST(ToytrainTool, ErrorsQuoteABoundedPartOfTheArgumentWithControlBytesEscaped)
{
    const std::string forty(40, 'Z');
    // The longest single argument the kernel passes on.
    const std::string huge(128 * 1024 - 1, 'Z');
    // One argument list and the message expected for it, without the "error: " prefix that
    // ExpectError adds.
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // In the delay case the literal is split after \x9b because a hexadecimal escape takes as many
    // digits as follow, and would swallow the "31". The expected texts are raw strings where they
    // hold backslashes, so those stand there exactly as printed.
    const Case cases[] = {
        {{"frames", "light", forty}, "unknown LightState name '" + forty + "'"},
        {{"frames", "light", forty + "Q"}, "unknown LightState name '" + forty + "'…(1 more)"},
        {{"parse", huge}, "invalid hexadecimal string '" + forty + "'…(131031 more)"},
        {{"frames", "light", "\x1b[2J\x1b]0;owned\x07Red"}, R"(unknown LightState name '\x1B[2J\x1B]0;owned\x07Red')"},
        {{"frames", "play-recorded", "\x01\x7f\xff\xfe\xc3"}, R"(expected true or false, got '\x01\x7F\xFF\xFE\xC3')"},
        {{"frames", "delay", "1\xc2\x9b" "31m\xe2\x80\xae"}, R"(invalid number of seconds '1\xC2\x9B31m\xE2\x80\xAE')"},
        {{"frames", "light", "Grün\\n"}, R"(unknown LightState name 'Grün\\n')"},
        {{"frames", "light", std::string(45, 'x') + "\xff"}, "unknown LightState name '" + std::string(40, 'x') + "'…(6 more)"},
        {{"frames", "teleport\r\n"}, R"(unknown frames kind 'teleport\x0D\x0A'; see 'toytrain --help')"},
        {{huge}, "unknown command '" + forty + "'…(131031 more); see 'toytrain --help'"},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, which would otherwise point to the same line for
        // each of them.
        SCOPED_TRACE(c.error);
        ExpectError(c.arguments, c.error);
    }
    // The limit counts characters and not bytes: é takes two bytes in UTF-8, so the 40 characters
    // shown are the first 80 bytes, and 5 of the 45 are left over. A cut by bytes could split a
    // letter.
    std::string accents;
    for (int i = 0; i < 45; ++i) accents += "é";
    ExpectError({"frames", "light", accents},
                "unknown LightState name '" + accents.substr(0, 80) + "'…(5 more)");
}

// Each usage line is searched with its two leading spaces and its newline, so a line that has
// grown or lost a part at either end no longer matches. The decode command and the capture options
// have a test of their own at the end.
TEST(ToytrainTool, HelpListsEveryCommand)
{
    const auto result = RunTool({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    for (const char* line : {
             "toytrain frames remote-control <Forward|Backward> <Neutral|Speed1..Speed8>",
             "toytrain frames light <LightState name>",
             "toytrain frames play-recorded <true|false>",
             "toytrain frames play-sound <SoundID name>",
             "toytrain frames status-request",
             "toytrain frames firmware-request",
             "toytrain frames station-sound <StationSoundId name>",
             "toytrain frames change-sound <SoundTarget name> <SoundSkin name>",
             "toytrain frames change-all <SoundSkin name> [<SoundTarget name>...]",
             "toytrain frames portal-actions <SoundTarget name> <SoundSkin name>",
             "toytrain frames factory-reset",
             "toytrain frames tag-configure <TagID name> <EngineStatus name>",
             "toytrain frames delay <seconds>",
             "toytrain packets <SoundID name> (<hex stream> | silence)",
             "toytrain parse <hex frame>",
             "toytrain receive <hex notification>...",
             "toytrain record <wav> <SoundTarget name>",
             "toytrain session",
             "toytrain track [--skin <SoundSkin name>] [--speed <1..8>] [--seconds <s>] [--backward]",
             "toytrain update [--assets <folder>]",
         }) {
        EXPECT_NE(result.out.find(std::string("  ") + line + "\n"), std::string::npos) << line;
    }
}

// Notifications are treated as one stream of bytes. A single one may hold two frames, a frame may
// be spread over several, and bytes before a start byte are skipped without a message. After a
// dropped frame reading goes on, so the valid frame behind it is still published.
TEST(ToytrainTool, ReceivePrintsEveryPublishedMessageAndDroppedFrameInOrder)
{
    ExpectOutput({"receive", "AA0280027C"}, "message PressKeyNotify 02\n");
    ExpectOutput({"receive", "aa0280027cAA0280017D"}, "message PressKeyNotify 02\nmessage PressKeyNotify 01\n");
    ExpectOutput({"receive", "AA02", "80027C"}, "message PressKeyNotify 02\n");
    ExpectOutput({"receive", "05AA02", "80027C"}, "message PressKeyNotify 02\n");
    ExpectOutput({"receive", "AA", "02", "D100", "2D"}, "message TrainStatusResponse 00\n");
    ExpectOutput({"receive", "AA02023AC3AA0280027C"},
                 "dropped: Checksum not valid:194 != 195\nmessage PressKeyNotify 02\n");
    ExpectOutput({"receive", "AAFF", "AA04D40201071E"},
                 "dropped: Not enough bytes to parse message\nmessage FirmwareVersionResponse 02 01 07\n");
    ExpectOutput({"receive", "AA02630596"}, "message 99 05\n");
    ExpectOutput({"receive", "050607"}, "");
}

// The stray AA makes the next AA look like a length of 170. The false frame is checked only when
// its 173 bytes are there: start, length, 170 counted bytes and checksum. Its checksum then fails,
// and since one byte alone is dropped, the 36 real frames inside and after it must still come out.
TEST(ToytrainTool, ReceiveDropsOnlyTheStartByteOfAFrameThatFailsToParse)
{
    std::vector<std::string> arguments = {"receive", "AA"};
    std::string expected = "dropped: Checksum not valid:194 != 2\n";
    // Each frame has five bytes, so 36 of them and the stray byte make 181, enough to fill the 173
    // of the false frame. With 34 there would be only 171, and the failure would not be reached.
    for (int i = 0; i < 36; ++i) {
        arguments.push_back("AA0280027C");
        expected += "message PressKeyNotify 02\n";
    }
    ExpectOutput(arguments, expected);
}

// In the second case the first notification is valid, yet nothing of it may show on standard
// output.
TEST(ToytrainTool, ReceiveRefusesBadArguments)
{
    ExpectError({"receive"}, "usage: toytrain receive <hex notification>...");
    ExpectError({"receive", "AA0280027C", "AA0"}, "invalid hexadecimal string 'AA0'");
}

// The searched parts leave out what differs between runs, such as times. The sizes and slots fit
// the upload rules above: 95 bytes into slot 215 is the same silence that the packets command
// prints.
TEST(ToytrainTool, SessionSucceedsInEveryStepAndEndsWithTheEngineState)
{
    const auto result = RunTool({"session"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    for (const char* text : {
             "  Found train, address=",
             "  TagConfigureResponse: has configuration (raw: 00-00-01)",
             "  Sending to Train: AA-02-01-04-F9\n",
             "  Sending to Train: AA-02-02-6A-92\n",
             "  Sending to Train: AA-03-56-AA-F1-0C\n",
             "  Engine stored 412 bytes in slot 135.\n",
             "  Upload into TrainRecord ended: Confirmed\n",
             "  Engine stored 95 bytes in slot 215.\n",
             "  Upload into SilenceHack ended: Confirmed\n",
             "  FactoryResetResponse: success (raw: 00)\n",
             "  Train disconnected, address=",
             "\nSimulated engine:\nEngine \"Zentr 2.0\" at ",
             "\nSession complete: 10 steps succeeded in ",
         }) {
        EXPECT_NE(result.out.find(text), std::string::npos) << text;
    }
    // A step may report trouble and the run still exit with 0, so the absence of both words is
    // checked separately.
    EXPECT_EQ(result.out.find("Warning: "), std::string::npos);
    EXPECT_EQ(result.out.find("Error: "), std::string::npos);
    // rfind with position 0 can match only at the very start, which makes it a test for a prefix;
    // later tests use it the same way.
    EXPECT_EQ(result.out.rfind("    0.000  == initialise Bluetooth\n", 0), 0u);
}

// The opening lines are compared exactly as a prefix, since nothing has been timed yet. After that
// the searched parts stop short of measured values, as "ride: 60.0" does.
TEST(ToytrainTool, TrackRidesRoundTheLoopPrintingEachTagAndStepWithItsTimeThenTheTotalsAndTheEngine)
{
    const auto result = RunTool({"track", "--seconds", "60"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.rfind("track: 84 programs stored for Skin1; speed 4 forward for 60 s on a 27.00 m loop of "
                               "19 tags\n    0.000  drive Forward at speed 4\n",
                               0),
              0u);
    for (const char* text : {
             "  tag 89 MoonlitStation at 0.50 m, NormalForward: runs its NormalForward program of 4 steps\n",
             "    MoonlitStation step 1/4: sound stopped, light SteadyOn White 10 for 15, Off for 1, next on MotionEnd\n",
             "    MoonlitStation ends: its last step is over\n",
             "  tag 80 CascadeBridge at 2.00 m, NormalForward: runs its NormalForward program of 2 steps\n",
             "\nride: 60.0",
             " laps round the loop (",
             " of 84 programs run, ",
             " s real time\n\nSimulated engine:\nEngine \"Zentr 2.0\" at ",
             "\nTrack: 27.00 m, 19 tags; at ",
         }) {
        EXPECT_NE(result.out.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(result.out.find("Warning: "), std::string::npos);
    EXPECT_EQ(result.out.find("Error: "), std::string::npos);
}

// Skin4 stores 36 programs where Skin1 stores 84, so tags such as MoonlitStation are read without
// effect. The lines also follow one ride: the engine is driven on after a stop, turns round at
// 18.50 m, and so meets DepotWash at 18.00 m going backward.
TEST(ToytrainTool, TrackWithASkinWithoutSlotsStoresOnlyTheFixedProgramsAndTheEngineStopsAndTurnsAtPlainTags)
{
    const auto result = RunTool({"track", "--skin", "Skin4", "--speed", "8", "--seconds", "80"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind("track: 36 programs stored for Skin4; speed 8 forward for 80 s", 0), 0u);
    for (const char* text : {
             "    0.000  drive Forward at speed 8\n",
             "  tag 89 MoonlitStation at 0.50 m, NormalForward: no program for NormalForward: nothing changes\n",
             "  tag 12 RepairTag at 10.50 m, SlowForward: is repaired: status Normal\n",
             "  tag 2 StopTag at 14.75 m, NormalForward: stops\n",
             "  drive on Forward at speed 8\n",
             "  tag 1 StationTag at 15.25 m, NormalForward: stops\n",
             "  tag 3 ReverseTag at 18.50 m, SlowForward: turns round\n",
             "  tag 78 DepotWash at 18.00 m, SlowBackward: no program for SlowBackward: nothing changes\n",
             " 7 of 36 programs run, 4 of 5 track tags acted on, ",
         }) {
        EXPECT_NE(result.out.find(text), std::string::npos) << text;
    }
}

// Both ends of the speed range are tried from just outside, 0 and 9, and a word gets the same
// message as a number out of range. An unknown option is quoted with its control bytes escaped,
// like other arguments.
TEST(ToytrainTool, TrackRefusesBadArguments)
{
    const std::string usage =
        "usage: toytrain track [--skin <SoundSkin name>] [--speed <1..8>] [--seconds <s>] [--backward]";
    ExpectError({"track", "--speed", "9"}, "invalid speed '9': expected 1 to 8");
    ExpectError({"track", "--speed", "0"}, "invalid speed '0': expected 1 to 8");
    ExpectError({"track", "--speed", "fast"}, "invalid speed 'fast': expected 1 to 8");
    ExpectError({"track", "--skin", "Skin9"}, "unknown SoundSkin name 'Skin9'");
    ExpectError({"track", "--seconds", "-1"}, "invalid number of seconds '-1'");
    ExpectError({"track", "--seconds", "4000"}, "a ride lasts at most 3600 s, not '4000'");
    ExpectError({"track", "--speed"}, "--speed needs a value; " + usage);
    ExpectError({"track", "--fly\x1b"}, "unknown option '--fly\\x1B'; " + usage);
}

TEST(ToytrainTool, SessionTakesNoArguments)
{
    ExpectError({"session", "now"}, "usage: toytrain session");
}

/// The lines of the text that start with the prefix.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline has already removed the newline, so the collected lines hold none.
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

// The output lists 27 sound files, one silence of 95 bytes and 84 programs, the same number of
// programs that track stores for Skin1. Times differ, so the lines are checked by their fixed
// starts and ends.
TEST(ToytrainTool, UpdateSendsEveryShippedFileAndProgramAndPrintsTheTotals)
{
    const auto result = RunTool({"update"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const auto files = LinesStartingWith(result.out, "file ");
    // The assertion has to end the test on a wrong count, because front() and back() of an empty
    // list are undefined.
    ASSERT_EQ(files.size(), 27u);
    EXPECT_EQ(files.front().rfind("file WASH-01_03: 1099 bytes, Confirmed, ", 0), 0u) << files.front();
    EXPECT_EQ(files.back().rfind("file abandoned_station-outdoor_3_04: ", 0), 0u) << files.back();
    EXPECT_EQ(LinesStartingWith(result.out, "silence SILENCE_NUO: 95 bytes, Confirmed, ").size(), 1u);
    const auto programs = LinesStartingWith(result.out, "program ");
    ASSERT_EQ(programs.size(), 84u);
    EXPECT_EQ(programs.front().rfind("program DepotEntry NormalForward: ", 0), 0u) << programs.front();
    EXPECT_TRUE(std::all_of(programs.begin(), programs.end(),
                            [](const std::string& line) { return line.find(", Confirmed, ") != std::string::npos; }));
    const auto totals = LinesStartingWith(result.out, "update: ");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals[0].rfind("update: 27 files, 39585 bytes, ", 0), 0u) << totals[0];
    EXPECT_TRUE(totals[0].ends_with(" s of link time"));
    // The totals line must also be the last thing printed, with nothing after its newline.
    EXPECT_TRUE(result.out.ends_with(totals[0] + "\n"));
}

// The update stops at the first bad file. Seven file lines but a total of six files means that the
// failing file gets a line and is not counted. Because the run fails, those lines go to standard
// error, with the error as the last one.
TEST(ToytrainTool, UpdateWithACorruptFileFailsThereAndPrintsItsLinesOnStandardError)
{
    const std::filesystem::path shipped = TOYTRAIN_ASSET_DIR;
    const std::filesystem::path folder = ::testing::TempDir() + "toytrain_update_assets_" + std::to_string(getpid());
    // A folder left by an earlier process with the same id would mix its files with the fresh
    // copy.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(shipped / "EngineUpdates", folder / "EngineUpdates", std::filesystem::copy_options::recursive);
    // Overwrites the copied file, not the shipped one. The unnamed stream is closed at the end of
    // the statement, so the five bytes are on disk before the tool starts.
    std::ofstream(folder / "EngineUpdates/Spring2021/nuo/BLAZE-01_01.nuo", std::ios::binary | std::ios::trunc) << "short";

    const auto result = RunTool({"update", "--assets", folder.string()});
    // The folder is removed before the checks, so a failed expectation leaves nothing behind.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(LinesStartingWith(result.err, "file ").size(), 7u) << result.err;
    EXPECT_NE(result.err.find("file BLAZE-01_01: 5 bytes, TooShort, "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("update: 6 files, "), std::string::npos) << result.err;
    EXPECT_TRUE(result.err.ends_with("error: the update failed at BLAZE-01_01: TooShort\n")) << result.err;
}

// A folder under the file's name exists but cannot be read as a file. The outcome must be
// Unreadable with the path relative to the asset folder; the search stops after the colon because
// the reason behind it is left open.
TEST(ToytrainTool, UpdateWithAFolderInPlaceOfAFileFailsThereAndNamesIt)
{
    const std::filesystem::path shipped = TOYTRAIN_ASSET_DIR;
    const std::filesystem::path folder = ::testing::TempDir() + "toytrain_update_folder_" + std::to_string(getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(shipped / "EngineUpdates", folder / "EngineUpdates", std::filesystem::copy_options::recursive);
    const std::filesystem::path file = folder / "EngineUpdates/Spring2021/nuo/BLAZE-01_01.nuo";
    // The copied file has to go first, since a folder cannot be created under a name that a file
    // holds.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);

    const auto result = RunTool({"update", "--assets", folder.string()});
    std::filesystem::remove_all(folder);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("update: 6 files, "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("error: the update failed at BLAZE-01_01: Unreadable "
                              "(EngineUpdates/Spring2021/nuo/BLAZE-01_01.nuo: "),
              std::string::npos)
        << result.err;
}

// An installed copy: <prefix>/bin/toytrain reads <prefix>/share/toytrain, never the build tree's
// folder; here one shipped file there is cut short, so the update stops at it.
TEST(ToytrainTool, AnInstalledCopyReadsTheShippedFilesBesideItsBinFolder)
{
    const std::filesystem::path shipped = TOYTRAIN_ASSET_DIR;
    const std::filesystem::path prefix = ::testing::TempDir() + "toytrain_installed_" + std::to_string(getpid());
    std::filesystem::remove_all(prefix);
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share/toytrain");
    // copy_file takes over the permissions as well, so the copy can be executed.
    std::filesystem::copy_file(TOYTRAIN_TOOL_PATH, prefix / "bin/toytrain");
    std::filesystem::copy(shipped / "EngineUpdates", prefix / "share/toytrain/EngineUpdates",
                          std::filesystem::copy_options::recursive);
    // The damaged file is what tells the two folders apart: the file in the build's asset folder
    // stays whole, so a TooShort result shows that the installed folder was read.
    std::ofstream(prefix / "share/toytrain/EngineUpdates/Spring2021/nuo/BLAZE-01_01.nuo", std::ios::binary | std::ios::trunc)
        << "short";

    // No `--assets` here: the program has to find the folder from where its own file lies.
    const auto result = RunTool({"update"}, (prefix / "bin/toytrain").string());
    std::filesystem::remove_all(prefix);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("file BLAZE-01_01: 5 bytes, TooShort, "), std::string::npos) << result.err;
}

// An option without its value and an unknown option both get the usage line, while a well-formed
// call with a missing folder gets that folder quoted.
TEST(ToytrainTool, UpdateRefusesBadArguments)
{
    ExpectError({"update", "--fast"}, "usage: toytrain update [--assets <folder>]");
    ExpectError({"update", "--assets"}, "usage: toytrain update [--assets <folder>]");
    ExpectError({"update", "--assets", "/nonexistent/assets"}, "no asset folder '/nonexistent/assets'");
    // A path the system cannot even look at is shown as every other argument is.
    ExpectError({"update", "--assets", std::string(5000, 'a')},
                "no asset folder '" + std::string(40, 'a') + "'\u2026(4960 more)");
    ExpectError({"update", "--assets", "/tmp/\x1B[31mred"}, R"(no asset folder '/tmp/\x1B[31mred')");
}

}  // namespace

namespace {

/// The source tree: where ctest says, else the one this test was built from.
std::string SourceFolder()
{
    // A variable that is set but empty counts as set and is returned as it is.
    if (const char* fromEnvironment = std::getenv("TOYTRAIN_SOURCE_DIR")) return fromEnvironment;
    return TOYTRAIN_SOURCE_DIR;
}

// A recorded voice from the source tree, 8.50 s long according to the record test; the tests read
// it and must not remove it, unlike the files WriteTone makes.
std::string VoiceTake() { return SourceFolder() + "/tests/audio/fixtures/voice_take.wav"; }

/// A mono 16-bit WAV file of a 440 Hz tone, in the test's temporary folder.
std::string WriteTone(const std::string& name, int rate, double seconds)
{
    // The number of samples, with any fraction cut off: 12000 Hz for 0.8 s gives 9600.
    const auto count = static_cast<std::uint32_t>(rate * seconds);
    std::string bytes = "RIFF";
    // Writes the lowest byte first, as WAV files need, whatever the byte order of the machine: 16
    // in four bytes becomes 10 00 00 00.
    const auto append = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, and each sample adds 2.
    append(36 + 2 * count, 4);
    bytes += "WAVEfmt ";
    // The format chunk has 16 bytes: PCM (1), one channel (1), the sample rate, the bytes per
    // second, the bytes per sample frame (2) and the bits per sample (16). The order and the sizes
    // are fixed by the format.
    append(16, 4);
    append(1, 2);
    append(1, 2);
    append(static_cast<std::uint32_t>(rate), 4);
    append(static_cast<std::uint32_t>(rate) * 2, 4);
    append(2, 2);
    append(16, 2);
    bytes += "data";
    append(2 * count, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The amplitude of 8000 stays well inside the 16-bit range of 32767, so no sample
        // overflows. Going through the unsigned type keeps the bits of negative samples.
        append(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))), 2);
    }
    const std::string path = ::testing::TempDir() + name + "_" + std::to_string(getpid()) + ".wav";
    // The file is complete when the statement ends, because the unnamed stream closes there.
    // Callers have to remove it themselves.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

/// The number after `label` on its line of the output.
double NumberAfter(const std::string& out, const std::string& label)
{
    // Uses the first place where the label occurs, so it has to be unique up to there. A missing
    // label gives -1, which fails the callers' lower bounds; text that is not a number makes stod
    // throw.
    const auto at = out.find(label);
    if (at == std::string::npos) return -1;
    return std::stod(out.substr(at + label.size()));
}

}  // namespace

// Follows one take from the WAV file to playback, once for a target without a voice effect and
// once for one with an effect. Times are matched only by their first digits, "0.", so those steps
// have to stay below one second.
TEST(ToytrainTool, RecordRunsAWaveFileThroughTheRecordingFlowUntilTheEnginePlaysIt)
{
    struct Case {
        const char* target;
        const char* effectLine;
    };
    for (const auto& [target, effectLine] : {Case{"Forward", "effect none: Forward has no voice effect\n"},
                                             Case{"DuskTunnel", "effect 0."}}) {
        const auto result = RunTool({"record", VoiceTake(), target});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_NE(result.out.find("take 8.50 s captured"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(effectLine), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\nencode 0."), std::string::npos) << result.out;
        const double encoded = NumberAfter(result.out, "encoded ");
        EXPECT_GT(encoded, 1000);
        // The recording must have real content, more than 1000 bytes, and still stay within 8192.
        EXPECT_LE(encoded, 8192);
        const double upload = NumberAfter(result.out, "upload ");
        // Five to sixteen seconds for at most 8192 bytes shows that the upload takes time on the
        // link and is not finished at once.
        EXPECT_GT(upload, 5.0);
        EXPECT_LE(upload, 16.0);
        EXPECT_NE(result.out.find("outcome Confirmed, silence Confirmed\n"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(" of sound from slot "), std::string::npos) << result.out;
    }
}

// The length is the evidence: 88200 samples taken over without resampling would play for a
// different time, so 2.00 s both captured and played shows that the rate was converted.
TEST(ToytrainTool, RecordResamplesAFileAtAnotherRate)
{
    const auto path = WriteTone("tone44k", 44100, 2.0);
    const auto result = RunTool({"record", path, "Crash"});
    std::remove(path.c_str());

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("record Crash into slot CrashRecord\ntake 2.00 s captured"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("the engine plays 2.00 s of sound from slot CrashRecord"), std::string::npos) << result.out;
}

// At 0.8 s the take is below the minimum of one second. The run prints the reason with its other
// lines and then the error, and since it fails, both are on standard error.
TEST(ToytrainTool, RecordFailsWhenTheFlowDiscardsTheTake)
{
    const auto path = WriteTone("short", 12000, 0.8);
    const auto result = RunTool({"record", path, "Forward"});
    std::remove(path.c_str());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("take discarded: shorter than 1 s\n"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("error: the engine does not play the recording\n"), std::string::npos) << result.err;
}

// The arguments are wrong in different ways: too few, an unknown name, a known target that has no
// slot, a missing file, and a file whose content is not WAV.
TEST(ToytrainTool, RecordRefusesBadArguments)
{
    ExpectError({"record"}, "usage: toytrain record <wav> <SoundTarget name>");
    ExpectError({"record", VoiceTake()}, "usage: toytrain record <wav> <SoundTarget name>");
    ExpectError({"record", VoiceTake(), "Teapot"}, "unknown SoundTarget name 'Teapot'");
    ExpectError({"record", VoiceTake(), "DepotEntry"}, "SoundTarget DepotEntry has no recording slot of its own");
    ExpectError({"record", "/no/such/take.wav", "Forward"}, "Cannot read the WAV file '/no/such/take.wav'.");
    const std::string text = ::testing::TempDir() + "text_" + std::to_string(getpid()) + ".wav";
    std::ofstream(text) << "not a wave file";
    ExpectError({"record", text, "Forward"}, "'" + text + "' is not a RIFF WAVE file.");
    std::remove(text.c_str());
}

// Opening a pipe that has no writer would block, and /dev/zero has no end, so the file's type has
// to be checked before anything is read. If it were not, this test would hang and not just fail.
TEST(ToytrainTool, RecordRefusesAHostileFileQuickly)
{
    const std::string pipe = ::testing::TempDir() + "pipe_" + std::to_string(getpid()) + ".wav";
    // Without the pipe the tool would report a missing file instead, so the test stops here if it
    // cannot be made.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ExpectError({"record", pipe, "Forward"}, "'" + pipe + "' is not a regular file.");
    std::remove(pipe.c_str());
    ExpectError({"record", "/dev/zero", "Forward"}, "'/dev/zero' is not a regular file.");

    // At 1 Hz the small file of 100000 samples stands for almost 28 hours of sound, which would
    // grow enormously when converted to a usual rate. The rate is refused before that.
    const auto slow = WriteTone("slow", 1, 100000);
    ExpectError({"record", slow, "Forward"}, "'" + slow + "' has a sample rate of 1 Hz; only 4000 to 192000 Hz are taken.");
    std::remove(slow.c_str());
}

// Paths follow the same quoting rule as names: 120000 characters show 40 and count 119960 more.
// The full stop belongs to the message and stands after the count.
TEST(ToytrainTool, RecordQuotesThePathItCannotRead)
{
    ExpectError({"record", "/no/such\x1b[2J/take.wav", "Forward"}, R"(Cannot read the WAV file '/no/such\x1B[2J/take.wav'.)");
    ExpectError({"record", std::string(120000, 'a'), "Forward"},
                "Cannot read the WAV file '" + std::string(40, 'a') + "'…(119960 more).");
}

/// A path in the test's temporary folder for a link log.
std::string LogPath(const std::string& name)
{
    return ::testing::TempDir() + "toytrain_" + name + "_" + std::to_string(getpid()) + ".btsnoop";
}

// Captures a whole session and decodes it, so the writer and the reader of the log are tested
// against each other. The upload of 412 bytes needs 26 packets of 16 bytes (25 would hold 400),
// and without `--capture-voice` their content appears as zeroed.
TEST(ToytrainTool, DecodePrintsTheMessagesOfASessionsCaptureWithTheirNames)
{
    const auto log = LogPath("session");
    const auto session = RunTool({"session", "--capture", log});
    ASSERT_EQ(session.exitCode, 0) << session.err;
    const auto result = RunTool({"decode", log});
    std::remove(log.c_str());

    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (const char* part : {
             "btsnoop datalink 1002 (HCI UART H4), ",
             "connection 0x0040: engine write characteristic 0x0012, notify characteristic 0x0014 (from the GATT discovery)\n",
             "   0.000000  received  note: toytrain link log: sound upload data packets zeroed (voice not kept)\n",
             "  sent      subscribe notifications (configuration 01 00)\n",
             "  sent      write TagConfigureRequest 4D 00 (tag DepotEntry, status NormalForward)\n",
             "  received  notification TagConfigureResponse 00 00 01\n",
             "  sent      write-without-response StorePortalActionRequest ",
             "  sent      write upload header RecordSoundById slot TrainRecord, 412 bytes in 26 data packets: ",
             "  sent      write-without-response upload data packet 1/26: zeroed\n",
             "  sent      write upload data packet 26/26: zeroed\n",
             "  sent      write FactoryResetRequest 5A A5\n",
             "  received  disconnected (reason 0x16)\n",
             " messages, 0 refused\n",
         }) {
        EXPECT_NE(result.out.find(part), std::string::npos) << part << "\n" << result.out;
    }
}

// Records the same take twice, without and with `--capture-voice`. The log must carry the note
// that fits, so the search is for the opposite one, which must be missing, and the first data
// packet must be zeroed exactly when the voice was not asked for.
TEST(ToytrainTool, ARecordingsCaptureHoldsTheVoiceOnlyWhenAskedForByName)
{
    for (const bool keepVoice : {false, true}) {
        const auto log = LogPath(keepVoice ? "voice" : "novoice");
        std::vector<std::string> arguments{"record", VoiceTake(), "Forward", "--capture", log};
        if (keepVoice) arguments.push_back("--capture-voice");
        const auto record = RunTool(arguments);
        ASSERT_EQ(record.exitCode, 0) << record.err;
        const auto result = RunTool({"decode", log});
        std::remove(log.c_str());

        EXPECT_NE(result.out.find("upload header RecordSoundById slot ForwardRecord"), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find(keepVoice ? "packets zeroed" : "packets kept"), std::string::npos) << result.out;
        const auto first = result.out.find("upload data packet 1/");
        // substr would throw on a position that was not found, so a missing packet line ends the
        // test here.
        ASSERT_NE(first, std::string::npos);
        const auto line = result.out.substr(first, result.out.find('\n', first) - first);
        EXPECT_EQ(line.ends_with(": zeroed"), !keepVoice) << line;
    }
}

// Covers the link commands that the two tests before this one do not capture; session and record
// are tested there.
TEST(ToytrainTool, EveryLinkCommandTakesACapture)
{
    const std::vector<std::vector<std::string>> commands = {
        {"receive", "AA0280017D"},
        {"track", "--seconds", "5"},
        {"update"},
    };
    for (auto arguments : commands) {
        const auto log = LogPath(arguments[0]);
        // Puts the option directly after the command name and before the command's own arguments,
        // to show that it is taken out wherever it stands. The loop works on a copy of each list,
        // so changing it here is fine.
        arguments.insert(arguments.begin() + 1, {"--capture", log});
        const auto run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments[0] << ": " << run.err;
        const auto result = RunTool({"decode", log});
        std::remove(log.c_str());
        EXPECT_NE(result.out.find("from the GATT discovery"), std::string::npos) << arguments[0] << "\n" << result.out;
        EXPECT_NE(result.out.find("  sent      "), std::string::npos) << arguments[0] << "\n" << result.out;
    }
}

// The parse frame is valid, so its refusal comes from the capture option alone. The capture checks
// run before the command itself, which is why a missing file name or a lone `--capture-voice`
// fails without any session output.
TEST(ToytrainTool, CaptureAndDecodeRefuseBadArguments)
{
    ExpectError({"decode"}, "usage: toytrain decode <btsnoop file>");
    ExpectError({"decode", "/no/such/log.btsnoop"}, "cannot read '/no/such/log.btsnoop'");
    const auto notALog = LogPath("text");
    std::ofstream(notALog) << "pcap";
    // The start of this message is left open, so the run is searched for its ending and does not
    // go through ExpectError.
    const auto result = RunTool({"decode", notALog});
    std::remove(notALog.c_str());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(": not a btsnoop file (no \"btsnoop\" header)\n"), std::string::npos) << result.err;
    ExpectError({"parse", "AA0280017D", "--capture", "x.btsnoop"}, "'parse' opens no link to capture");
    ExpectError({"session", "--capture"}, "--capture needs a file");
    ExpectError({"session", "--capture-voice"}, "--capture-voice needs --capture <file>");
    ExpectError({"session", "--capture", "/no/such/folder/log.btsnoop"},
                "cannot write the link log '/no/such/folder/log.btsnoop'");
}

// The capture line is written by the help itself and not by a command's usage, so it would not
// change along with the commands.
TEST(ToytrainTool, HelpListsDecodeAndTheCaptureOptions)
{
    const auto result = RunTool({"--help"});
    EXPECT_NE(result.out.find("  toytrain decode <btsnoop file>\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("  toytrain <session | receive | update | record | track> ... --capture <btsnoop file> "
                              "[--capture-voice]\n"),
              std::string::npos)
        << result.out;
}
