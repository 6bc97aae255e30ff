/*
 * Turns synthesised samples into encoded sound files and the reverb's WAV file and writes them to
 * disk. A file's position in the UpdateFiles table is what ties its name to its sound: WriteAll
 * passes that position to EncodedSound, which hands it to the synthesiser as the index.
 */
#include "tools/content/ContentGenerator.h"

#include "audio/effects/WaveFile.h"
#include "nuocodec/NuoCodec.h"
#include "tools/content/AssetFile.h"
#include "tools/content/Synthesizer.h"

namespace toytrain::content {

const std::vector<UpdateSoundFile>& ContentGenerator::UpdateFiles()
{
    // Inserting or moving an entry changes the sound of each entry that shifts, because the
    // position sets both pitch and kind. BRON_01 at position 9, for example, gets 180 + 37 * 9 =
    // 513 Hz and voice 9 % 5 = 4, the arpeggio.
    static const std::vector<UpdateSoundFile> files{
        {"Spring2021", 141, "WASH-01_03"},
        {"Spring2021", 142, "WASH-02_01"},
        {"Spring2021", 143, "WASH-03_01"},
        {"Spring2021", 145, "FIX-01_01"},
        {"Spring2021", 146, "FIX-02_02"},
        {"Spring2021", 147, "FIX-03_01"},
        {"Spring2021", 165, "BLAZE-01_01"},
        {"Spring2021", 166, "BLAZE-02_02"},
        {"Spring2021", 167, "BLAZE-03_01"},
        {"Summer2021", 149, "BRON_01"},
        {"Summer2021", 153, "BUBBEL_01"},
        {"Summer2021", 154, "DJUNGEL_01"},
        {"Summer2021", 155, "GROTTA_01"},
        {"Summer2021", 157, "SKRATT_01"},
        {"Summer2021", 158, "YAHOO_01"},
        {"Summer2021", 159, "YODEL_01"},
        {"Spring2022", 169, "01_rocks_Wobble_01"},
        {"Spring2022", 170, "02_earthcracking_Wobble_01"},
        {"Spring2022", 171, "03_volcanoexplosion_Wobble_02"},
        {"Spring2022", 173, "04_slowmovingtrain_01"},
        {"Fall2022", 189, "abandoned_station-callout_02"},
        {"Fall2022", 185, "abandoned_station-indoor_1_02"},
        {"Fall2022", 186, "abandoned_station-indoor_2_02"},
        {"Fall2022", 187, "abandoned_station-indoor_3_01"},
        {"Fall2022", 193, "abandoned_station-outdoor_1_05"},
        {"Fall2022", 194, "abandoned_station-outdoor_2_03"},
        {"Fall2022", 195, "abandoned_station-outdoor_3_04"},
    };
    return files;
}

common::Bytes ContentGenerator::EncodedSound(int index)
{
    return nuocodec::NuoCodec::EncodeSamples(Synthesizer::Sound(index));
}

common::Bytes ContentGenerator::ImpulseResponseFile()
{
    return effects::WaveFile::WriteFloatMono(Synthesizer::ImpulseResponse(), Synthesizer::SampleRate);
}

std::vector<std::filesystem::path> ContentGenerator::WriteAll(const std::filesystem::path& assetFolder)
{
    std::vector<std::filesystem::path> written;
    const auto& files = UpdateFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        written.push_back(assetFolder / files[i].AssetPath());
        // A failed write throws out of the loop, so the list of paths is lost while the files
        // already written stay on disk.
        AssetFile::Write(written.back(), EncodedSound(static_cast<int>(i)));
    }
    written.push_back(assetFolder / IMPULSE_RESPONSE_ASSET);
    AssetFile::Write(written.back(), ImpulseResponseFile());
    return written;
}

}  // namespace toytrain::content
