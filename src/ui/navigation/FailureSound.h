#pragma once

namespace toytrain::navigation {

/// How a failure the user sees is heard: the error sound once, as it shows. Error dialogs and
/// failure panels all sound through here.
class FailureSound {
public:
    /// Heard at once.
    static void Play();

    /// Heard at once, or, while the app is paused, on resuming (when the failure can be seen).
    /// Another failure before the resume is still heard once.
    void PlayWhenSeen();
    /// Forwarded from the owner's `OnApplicationPause`.
    void OnApplicationPause(bool paused);

private:
    bool _paused = false;
    bool _heldUntilResume = false;
};

}  // namespace toytrain::navigation
