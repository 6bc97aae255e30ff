#pragma once

#include <QString>
#include <Qt>

namespace toytrain::app {

/// What the app learns of the session it runs in, to tell a phone shell from a desktop.
struct ShellFacts {
    /// QGuiApplication::platformName(): "wayland", "xcb", "offscreen", ...
    QString platform;
    /// XDG_CURRENT_DESKTOP: colon-separated names ("Phosh:GNOME", "KDE").
    QString currentDesktop;
    /// PLASMA_PLATFORM: "phone:handset" under Plasma Mobile.
    QString plasmaPlatform;
    bool touchScreen = false;
    /// A mouse or a touchpad.
    bool pointer = false;
};

/// A phone shell (Phosh, Plasma Mobile, Lomiri, Sxmo): a Wayland session, touch only, one
/// full-screen window at a time. There the app opens full screen, the simulator panel stays
/// closed, and the app pauses whenever it is not the active app.
class PhoneShell {
public:
    /// Wayland, and a phone shell named by XDG_CURRENT_DESKTOP or PLASMA_PLATFORM, or a touch
    /// screen without any pointer.
    static bool IsPhone(const ShellFacts& facts);
    /// The facts of this process's session (needs the application object).
    static ShellFacts Gather();
    /// On a phone shell the app is paused while another app, the overview or the lock screen
    /// is in front: any state but active.
    static bool PausesIn(Qt::ApplicationState state) { return state != Qt::ApplicationActive; }
};

}  // namespace toytrain::app
