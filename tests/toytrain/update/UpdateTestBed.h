#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/FolderAssetReader.h"
#include "platform/Services.h"
#include "tests/toytrain/link/LinkTestBed.h"
#include "toytrain/update/TrainUpdateTable.h"

namespace toytrain::update::testing {

/// The shipped assets, with some files replaced by other bytes or taken away.
class AlteredAssets : public platform::IAssetReader {
public:
    explicit AlteredAssets(std::string folder) : _shipped(std::move(folder)) {}

    std::optional<common::Bytes> Read(const std::string& relativePath) const override
    {
        const auto found = replaced.find(relativePath);
        return found == replaced.end() ? _shipped.Read(relativePath) : found->second;
    }
    bool Exists(const std::string& relativePath) const override { return Read(relativePath).has_value(); }

    /// Nothing: a missing file.
    std::map<std::string, std::optional<common::Bytes>> replaced;

private:
    platform::FolderAssetReader _shipped;
};

/// A connected, probed train on a simulated engine of the first generation, and the shipped
/// update table, whose files can be altered.
class UpdateTest : public link::testing::LinkTest {
protected:
    UpdateTest() { platform::Services::SetAssets(assets); }

    void SetUp() override
    {
        train = ConnectInitializedTrain();
        ASSERT_TRUE(train);
    }

    static const TrainUpdateAudioFile& FileAt(std::size_t set, std::size_t file)
    {
        return TrainUpdateTable::Updates().at(set).AudioFiles().at(file);
    }

    static std::size_t CountFiles()
    {
        std::size_t count = 0;
        for (const auto& set : TrainUpdateTable::Updates()) count += set.AudioFiles().size();
        return count;
    }

    std::shared_ptr<sim::SimulatedTrainEngine> engine = radio->AddEngine();
    std::shared_ptr<AlteredAssets> assets =
        std::make_shared<AlteredAssets>(engine::testing::Harness::DefaultAssetFolder());
    std::shared_ptr<link::Train> train;
};

}  // namespace toytrain::update::testing
