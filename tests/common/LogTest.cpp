/*
 * Checks how the log formats its lines, filters them by level and hands them to a capture, and how
 * byte strings convert to and from hex text. Each log test creates its LogCapture before it logs,
 * then compares what was captured with exact texts.
 */
#include "common/Log.h"

#include <gtest/gtest.h>

#include "common/ConnectionState.h"

using namespace toytrain::common;

namespace toytrain::common {
enum class Sample { Known = 1 };
// A value without a name falls back to its number, so Sample 9 becomes "9".
std::string ToString(Sample value) { return value == Sample::Known ? "Known" : std::to_string(static_cast<int>(value)); }
}  // namespace toytrain::common

TEST(Log, FormatsPositionalPlaceholdersEnumsByNameAndBytesHyphenated)
{
    LogCapture capture;
    Log::Info("Waited {0:.2f} seconds for {1}.", 1.5, ConnectionState::Connected);
    // The placeholders stand in reverse order to show that the number picks the argument: {1}
    // takes the unnamed 9 and {0} takes Known.
    Log::Warning("{1} then {0}", Sample::Known, static_cast<Sample>(9));
    Log::Error("Sending to Train: {0}", Bytes{0xAA, 0x02, 0x02, 0x3A, 0xC2});
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].text, "Waited 1.50 seconds for Connected.");
    EXPECT_EQ(capture.Entries()[1].text, "9 then Known");
    EXPECT_EQ(capture.Entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.Entries()[2].text, "Sending to Train: AA-02-02-3A-C2");
}

TEST(Log, LinesBelowTheMinimumLevelAreNotWritten)
{
    LogCapture capture;
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("hidden");
    Log::Warning("shown");
    Log::Exception(std::runtime_error("boom"));
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"shown", "boom"}));
    EXPECT_EQ(capture.Lines(LogLevel::Exception), (std::vector<std::string>{"boom"}));
}

TEST(Bytes, HexTextsRoundTripCaseInsensitively)
{
    Bytes parsed;
    ASSERT_TRUE(TryParseHex("aA02ff", parsed));
    EXPECT_EQ(parsed, (Bytes{0xAA, 0x02, 0xFF}));
    EXPECT_EQ(ToSpacedHex(parsed), "AA 02 FF");
    EXPECT_FALSE(TryParseHex("AA0", parsed));
    EXPECT_FALSE(TryParseHex("zz", parsed));
    // Both refused texts, one with an odd digit count and one with non-hex letters, leave the
    // earlier result in place.
    EXPECT_EQ(parsed, (Bytes{0xAA, 0x02, 0xFF}));
}
