#pragma once

#include "common/Event.h"

namespace toytrain::soundselection {

/// Holds every input that picks a toy or a sound while the recording flow records or sends a
/// take, so that the take cannot end up marked and switched on another toy than the one it
/// was recorded for. Programmatic selections are not held.
class SelectionLock {
public:
    bool IsLocked() const { return _locked; }

    /// Raises `Changed` when the state differs.
    void SetLocked(bool locked)
    {
        if (locked == _locked) return;
        _locked = locked;
        Changed.Invoke(locked);
    }

    /// Raised with the new state.
    common::Event<bool> Changed;

private:
    bool _locked = false;
};

}  // namespace toytrain::soundselection
