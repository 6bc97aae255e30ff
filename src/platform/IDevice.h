#pragma once

#include <string>

#include "common/EnumNames.h"

namespace toytrain::platform {

enum class PlatformKind { Android = 0, IOS = 1, Desktop = 2 };

TOYTRAIN_ENUM_NAMES(PlatformKind, "PlatformKind");

struct SafeAreaRect {
    float x = 0, y = 0, width = 0, height = 0;
};

/// Facts about the device and the few things the app asks of the system.
///
/// Threads: no callbacks; the app makes every call on the main thread (the one that runs
/// `engine::Engine::Tick`). A backend told of a change on the system's own thread (display
/// size, safe area) updates what it answers in a callback handed to `engine::MainThread::Post`.
class IDevice {
public:
    virtual ~IDevice() = default;

    virtual PlatformKind Platform() const = 0;
    /// The system language in English, as "German" or "Chinese (Traditional)".
    virtual std::string Language() const = 0;
    virtual std::string Model() const = 0;
    virtual int DisplayWidth() const = 0;
    virtual int DisplayHeight() const = 0;
    /// Dots per inch; 0 when the system does not know.
    virtual float Dpi() const = 0;
    virtual SafeAreaRect SafeArea() const = 0;
    /// Android's API level (SDK_INT); throws when it cannot be read (e.g. not Android).
    virtual int AndroidApiLevel() const = 0;

    virtual void SetKeepAwake(bool keepAwake) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void Quit() = 0;
};

}  // namespace toytrain::platform
