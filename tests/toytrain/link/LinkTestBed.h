#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/AsyncManager.h"
#include "engine/Task.h"
#include "platform/Services.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "testing/link/DirectConnection.h"
#include "testing/link/EngineConnection.h"
#include "tests/toytrain/protocol/Hex.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/Communicator.h"
#include "toytrain/link/TavoZentraTrainConfig.h"
#include "toytrain/link/Train.h"
#include "toytrain/link/TrainReader.h"
#include "toytrain/link/TrainWriter.h"

namespace toytrain::link::testing {

using protocol::testing::Hex;

/// The link's world in a test: the harness, a virtual radio installed as the BLE central, and
/// helpers that drive the link through the steps a screen would take.
class LinkTest : public ::testing::Test {
protected:
    LinkTest() { platform::Services::SetBle(radio); }

    bool RunToEnd(engine::Task task, double timeoutSeconds) { return harness.RunToEnd(std::move(task), timeoutSeconds); }

    void InitializeBluetooth() { ASSERT_NO_THROW(DirectConnection::InitializeBluetooth(harness)); }

    /// Connects straight through the adapter, without scan or train; the adapter's
    /// disconnection reports are counted.
    void ConnectDirectly(const sim::SimulatedTrainEngine& engine)
    {
        ASSERT_NO_THROW(DirectConnection::Connect(harness, engine, [this] { ++adapterDisconnects; }));
    }

    static TrainWriter WriterFor(const sim::SimulatedTrainEngine& engine)
    {
        return TrainWriter(engine.Address(), std::string(TavoZentraTrainConfig::ServiceId),
                           std::string(TavoZentraTrainConfig::TxCharacteristic));
    }

    static TrainReader ReaderFor(const sim::SimulatedTrainEngine& engine)
    {
        return TrainReader(engine.Address(), std::string(TavoZentraTrainConfig::ServiceId),
                           std::string(TavoZentraTrainConfig::RxCharacteristic));
    }

    /// Initialises, scans and connects as the app does; the train's probe has just begun.
    std::shared_ptr<Train> ConnectTrain()
    {
        std::shared_ptr<Train> train;
        EXPECT_NO_THROW(train = EngineConnection::Connect(harness, ConnectThrough::Communicator));
        return train;
    }

    /// A connected train whose tag probe has finished.
    std::shared_ptr<Train> ConnectInitializedTrain()
    {
        auto train = ConnectTrain();
        if (!train) return nullptr;
        EXPECT_NO_THROW(EngineConnection::AwaitProbe(harness, train));
        return train;
    }

    engine::testing::Harness harness;
    std::shared_ptr<sim::VirtualRadio> radio = std::make_shared<sim::VirtualRadio>();
    int adapterDisconnects = 0;
};

}  // namespace toytrain::link::testing
