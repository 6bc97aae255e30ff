#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "common/Log.h"
#include "platform/Services.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "toytrain/link/Permissions.h"
#include "toytrain/link/TavoManager.h"

namespace toytrain::link::testing {

/// The link stack from the app-wide facade down, with a virtual radio as the BLE central.
class ConnectionStackTest : public ::testing::Test {
protected:
    ConnectionStackTest()
    {
        platform::Services::SetBle(radio);
        TavoManager::Instance()->Wake();
        // The stages' information lines are part of what is checked.
        common::Log::SetMinimumLevel(common::LogLevel::Info);
    }

    /// An Android device of that API level on which none of the link's permissions is granted yet.
    void UseAndroid(int apiLevel)
    {
        harness.Device().platform = platform::PlatformKind::Android;
        harness.Device().androidApiLevel = apiLevel;
    }

    void GrantBluetoothPermissions()
    {
        for (const char* permission :
             {Permissions::ACCESS_FINE_LOCATION, Permissions::BLUETOOTH_SCAN, Permissions::BLUETOOTH_CONNECT}) {
            harness.Permissions().granted[permission] = true;
        }
    }

    engine::testing::Harness harness;
    common::LogCapture log;
    std::shared_ptr<sim::VirtualRadio> radio = std::make_shared<sim::VirtualRadio>();
};

}  // namespace toytrain::link::testing
