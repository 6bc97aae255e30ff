#pragma once

#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace toytrain::platform {

/// Microphone capture into a clip buffer.
///
/// Threads: no callbacks; the app makes every call on the main thread (the one that runs
/// `engine::Engine::Tick`). A backend that receives audio on its own thread keeps it there
/// under its own lock and copies it into the clip on the main thread (in `GetPosition` and
/// `End`, or in a callback handed to `engine::MainThread::Post`), because the app reads the clip
/// without a lock.
class IMicrophone {
public:
    virtual ~IMicrophone() = default;

    virtual std::vector<std::string> Devices() const = 0;
    /// Starts capturing into a new buffer of `lengthSeconds` at `frequency`; a non-looping
    /// capture stops by itself when the buffer is full.
    virtual AudioClipPtr Start(const std::string& device, bool loop, int lengthSeconds, int frequency) = 0;
    virtual bool IsRecording(const std::string& device) const = 0;
    /// Samples captured so far in the current buffer.
    virtual int GetPosition(const std::string& device) const = 0;
    virtual void End(const std::string& device) = 0;
};

}  // namespace toytrain::platform
