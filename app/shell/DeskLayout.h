#pragma once

#include <optional>

#include <QRect>
#include <QSize>

namespace toytrain::app {

/// Where the phone's window and the simulator panel's window go on a desktop screen: side by
/// side, together inside the screen's available area (what the task bars leave), with room for
/// the window frames. The phone keeps the device's shape and gets what the panel leaves, at most
/// 85 % of the area; on a screen too small for both at a usable size the panel overlaps the
/// phone's right side, both still on the screen.
class DeskLayout {
public:
    /// Room left for a window's frame on each side, and above it for its title bar.
    static constexpr int FrameRoom = 24;
    static constexpr int TitleRoom = 32;
    /// The narrowest phone window that still shows the screens readably.
    static constexpr int MinimumPhoneWidth = 480;
    static constexpr double MostOfTheArea = 0.85;

    struct Placement {
        QRect phone;
        /// Nothing without a panel.
        std::optional<QRect> panel;
    };

    /// `available` is the screen's available geometry; `device` the shape of the phone's screen.
    static Placement Place(const QRect& available, const QSize& device, const std::optional<QSize>& panel);
};

}  // namespace toytrain::app
