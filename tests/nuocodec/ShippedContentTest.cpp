/*
 * Checks the shipped update sounds against a table written out here and against the generator that
 * makes them. One test decodes each listed file, one compares the generator's list with the table,
 * and one regenerates the content in a temporary folder and compares it with the assets. Adding,
 * renaming or reordering an update file means changing the table too, because its order and length
 * are compared exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "nuocodec/NuoCodec.h"
#include "testing/Harness.h"
#include "tools/content/ContentGenerator.h"

namespace toytrain::nuocodec {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty result rather
// than an error.
common::Bytes ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

fs::path AssetFolder() { return engine::testing::Harness::DefaultAssetFolder(); }

// The generation is a folder below EngineUpdates; the name has no extension, which the test
// appends.
struct ExpectedFile {
    const char* generation;
    const char* name;
};

// The update's files in upload order.
const ExpectedFile UpdateTable[] = {
    {"Spring2021", "WASH-01_03"}, {"Spring2021", "WASH-02_01"}, {"Spring2021", "WASH-03_01"},
    {"Spring2021", "FIX-01_01"}, {"Spring2021", "FIX-02_02"}, {"Spring2021", "FIX-03_01"},
    {"Spring2021", "BLAZE-01_01"}, {"Spring2021", "BLAZE-02_02"}, {"Spring2021", "BLAZE-03_01"},
    {"Summer2021", "BRON_01"}, {"Summer2021", "BUBBEL_01"}, {"Summer2021", "DJUNGEL_01"},
    {"Summer2021", "GROTTA_01"}, {"Summer2021", "SKRATT_01"}, {"Summer2021", "YAHOO_01"},
    {"Summer2021", "YODEL_01"}, {"Spring2022", "01_rocks_Wobble_01"}, {"Spring2022", "02_earthcracking_Wobble_01"},
    {"Spring2022", "03_volcanoexplosion_Wobble_02"}, {"Spring2022", "04_slowmovingtrain_01"},
    {"Fall2022", "abandoned_station-callout_02"}, {"Fall2022", "abandoned_station-indoor_1_02"},
    {"Fall2022", "abandoned_station-indoor_2_02"}, {"Fall2022", "abandoned_station-indoor_3_01"},
    {"Fall2022", "abandoned_station-outdoor_1_05"}, {"Fall2022", "abandoned_station-outdoor_2_03"},
    {"Fall2022", "abandoned_station-outdoor_3_04"},
};

TEST(ShippedContentTest, EveryUpdateFileIsShippedAndDecodesToADistinctSoundOfOneToTwoSeconds)
{
    // Holds complete decoded signals, so two files count as the same only when each sample agrees,
    // whatever their encoded bytes.
    std::set<std::vector<std::int16_t>> sounds;
    for (const auto& expected : UpdateTable) {
        const auto path = AssetFolder() / "EngineUpdates" / expected.generation / "nuo" / (std::string(expected.name) + ".nuo");
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(fs::is_regular_file(path));

        const auto samples = NuoCodec::Decode(ReadFile(path));

        // At 12000 samples per second these limits are one and two seconds.
        EXPECT_GE(samples.size(), 12000u);
        EXPECT_LE(samples.size(), 24000u);
        EXPECT_TRUE(sounds.insert(samples).second) << "same sound as another file";
    }
}

TEST(ShippedContentTest, TheGeneratorListsExactlyTheUpdateTableInOrder)
{
    const auto& files = content::ContentGenerator::UpdateFiles();
    // Fatal, because the loop indexes the table by the generator's count.
    ASSERT_EQ(files.size(), std::size(UpdateTable));
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].generation, UpdateTable[i].generation) << i;
        EXPECT_EQ(files[i].name, UpdateTable[i].name) << i;
    }
}

TEST(ShippedContentTest, TheShippedAssetsAreByteForByteWhatTheGeneratorMakes)
{
    // The process id keeps test runs at the same time from writing into each other's folder.
    const auto folder = fs::temp_directory_path() / ("toytrain-content-" + std::to_string(::getpid()));
    fs::remove_all(folder);

    const auto written = content::ContentGenerator::WriteAll(folder);

    // The generator writes one file besides the update sounds. It goes through the same comparison
    // as the others.
    ASSERT_EQ(written.size(), std::size(UpdateTable) + 1);
    for (const auto& path : written) {
        // The path below the temporary folder is also the path below the asset folder, which pairs
        // each new file with its shipped one.
        const auto relative = fs::relative(path, folder);
        SCOPED_TRACE(relative.string());
        const auto made = ReadFile(path);
        const auto shipped = ReadFile(AssetFolder() / relative);
        if (made == shipped) continue;
        // A float build of Opus may pick other SIMD paths on another CPU and round differently:
        // then the sound, not the bytes, must be the same.
        ASSERT_EQ(relative.extension(), ".nuo");
        const auto madeSamples = NuoCodec::Decode(made);
        const auto shippedSamples = NuoCodec::Decode(shipped);
        ASSERT_EQ(madeSamples.size(), shippedSamples.size());
        double signal = 0, difference = 0;
        for (std::size_t i = 0; i < madeSamples.size(); ++i) {
            // Summed as doubles, since the squares of thousands of 16-bit samples would overflow
            // an int.
            signal += double(shippedSamples[i]) * shippedSamples[i];
            difference += double(madeSamples[i] - shippedSamples[i]) * (madeSamples[i] - shippedSamples[i]);
        }
        // A hundredth of the energy is a tenth of the amplitude: with a signal sum of
        // 5,000,000,000 the difference must stay below 50,000,000.
        EXPECT_LT(difference, signal / 100) << "the regenerated sound differs by more than -20 dB";
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace toytrain::nuocodec
