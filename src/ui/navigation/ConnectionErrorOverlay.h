#pragma once

#include "ui/navigation/OverlayScreen.h"

namespace toytrain::navigation {

/// Shared base of the Bluetooth and engine connection error dialogs.
class ConnectionErrorOverlay : public OverlayScreen {
public:
    /// The back key cancels; a derived screen that overrides this calls it.
    void Update() override;

protected:
    ConnectionErrorOverlay() = default;

    /// Tap sound, then `Confirm`.
    void ConfirmClicked();
    /// Tap sound, `Cancel`, then the main menu alone.
    void CancelClicked();
};

}  // namespace toytrain::navigation
