#pragma once

#include <utility>

#include "toytrain/link/DeviceSignature.h"
#include "toytrain/link/TavoZentraTrainConfig.h"

namespace toytrain::link {

/// The device found by a scan together with the configuration of the engine it is.
class ConnectionInfo {
public:
    ConnectionInfo(link::DeviceSignature deviceSignature, link::TavoZentraTrainConfig trainConfig)
        : _deviceSignature(std::move(deviceSignature)), _trainConfig(trainConfig) {}

    const link::DeviceSignature& DeviceSignature() const { return _deviceSignature; }
    const link::TavoZentraTrainConfig& TrainConfig() const { return _trainConfig; }

private:
    link::DeviceSignature _deviceSignature;
    link::TavoZentraTrainConfig _trainConfig;
};

}  // namespace toytrain::link
