#pragma once

#include <string>

#include "common/ConnectionState.h"
#include "engine/TaskRunner.h"
#include "ui/linkstatus/ConnectionStatusLed.h"
#include "ui/navigation/AbstractScreen.h"

namespace toytrain::navigation {
class TavoConnectivity;
}

namespace toytrain::screens {


/// Shown while the app connects: the lamp follows the scene's connectivity, and once the
/// connected engine has finished its start-up exchange the play screen is loaded. An engine
/// that never finishes it is dropped after `HandOverTimeoutSeconds`, which shows the engine
/// error. The back key leads to the main menu (unless an error dialog, which has its own
/// back key, is open).
///
/// Its look is the lamp; the screen itself shows nothing.
class LoadingScreen : public navigation::AbstractScreen {
public:
    /// Real-time seconds from Connected to the end of the engine's start-up exchange.
    static constexpr float HandOverTimeoutSeconds = 15.0f;

    LoadingScreen(linkstatus::ConnectionStatusLed* connectionStatusLed, std::string trainConnectedAudioClipName);

    void Update() override;
    void OnDestroy() override;

protected:
    /// Attaches to the scene's connectivity; logs an error when the scene has none.
    void Init() override;

private:
    void OnConnectionStateChanged(navigation::TavoConnectivity* sender, common::ConnectionState state);
    engine::Task HandOver();

    linkstatus::ConnectionStatusLed* const _connectionStatusLed;
    const std::string _trainConnectedAudioClipName;
    navigation::TavoConnectivity* _tavoConnectivity = nullptr;
    engine::TaskHandle _handOver;
};

}  // namespace toytrain::screens
