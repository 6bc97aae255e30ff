#pragma once

#include <cstdint>
#include <string>

#include "common/EnumNames.h"

namespace toytrain::navigation {

/// Every scene of the app; each screen and each dialog is a scene of its own.
enum class Scene : std::int32_t {
    Splash = 0,
    Permissions = 1,
    ProductInfo = 2,
    ProductInfoDetails = 3,
    MainMenu = 4,
    ParentalCheck = 5,
    Parental = 6,
    Loading = 7,
    InGame = 8,
    BluetoothError = 9,
    EngineError = 10,
    ConfirmationOverlay = 11,
    ReallyDisconnect = 12,
    MicrophoneError = 13,
    ReallyQuit = 14,
    MissingPackage = 15,
    NewProductsOverlay = 16,
    /// A page shipped with the app, shown over the parents' area.
    Page = 17,
};

/// The value's name ("MainMenu"), not its scene name; a value without a name gives its number.
TOYTRAIN_ENUM_NAMES(Scene, "Scene");

}  // namespace toytrain::navigation
