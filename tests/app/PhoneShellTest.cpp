/*
 * Checks how PhoneShell decides from a few facts about the session whether it runs on a phone, how
 * it gathers those facts, and in which application states the app pauses. IsPhone works on plain
 * values, so the table can cover sessions the test machine does not have.
 */
#include "app/shell/PhoneShell.h"

#include <gtest/gtest.h>

namespace toytrain::app {
namespace {

// Wayland is needed first: xcb with both phone names set is still no phone. On Wayland a known
// phone shell decides by its name, in either case and also within a list such as Phosh:GNOME, even
// with a pointer present. Otherwise a touch screen counts only without a pointer, so a GNOME
// laptop with both stays a desktop.
TEST(PhoneShell, OnlyAWaylandSessionOfAPhoneShellOrTouchWithoutPointerIsAPhone)
{
    const struct {
        const char* platform;
        const char* currentDesktop;
        const char* plasmaPlatform;
        bool touchScreen;
        bool pointer;
        bool phone;
    } cases[] = {
        {"wayland", "Phosh:GNOME", "", true, false, true},
        {"wayland", "phosh", "", true, true, true},
        {"wayland", "KDE", "phone:handset", true, false, true},
        {"wayland", "Lomiri", "", true, false, true},
        {"wayland", "sxmo", "", false, false, true},
        {"wayland", "", "", true, false, true},
        {"wayland", "GNOME", "", true, true, false},
        {"wayland", "KDE", "", false, true, false},
        {"wayland", "KDE", "desktop", true, true, false},
        {"wayland", "", "", false, false, false},
        {"xcb", "Phosh:GNOME", "phone:handset", true, false, false},
        {"offscreen", "", "", true, false, false},
        {"eglfs", "", "", true, false, false},
    };
    for (const auto& c : cases) {
        const ShellFacts facts{c.platform, c.currentDesktop, c.plasmaPlatform, c.touchScreen, c.pointer};
        EXPECT_EQ(PhoneShell::IsPhone(facts), c.phone)
            << c.platform << " '" << c.currentDesktop << "' '" << c.plasmaPlatform << "' touch " << c.touchScreen
            << " pointer " << c.pointer;
    }
}

TEST(PhoneShell, TheSessionsFactsComeFromTheApplicationAndTheEnvironment)
{
    qputenv("XDG_CURRENT_DESKTOP", "Phosh:GNOME");
    qputenv("PLASMA_PLATFORM", "phone:handset");
    const auto facts = PhoneShell::Gather();
    // The variables belong to the whole process, so they are removed once read; the facts keep
    // their own text.
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("PLASMA_PLATFORM");
    // The test program's main picks offscreen when QT_QPA_PLATFORM is not set, so a run on another
    // platform fails here.
    EXPECT_EQ(facts.platform.toStdString(), "offscreen");
    EXPECT_EQ(facts.currentDesktop.toStdString(), "Phosh:GNOME");
    EXPECT_EQ(facts.plasmaPlatform.toStdString(), "phone:handset");
    // Offscreen is never a phone shell, whatever the environment says.
    EXPECT_FALSE(PhoneShell::IsPhone(facts));
}

TEST(PhoneShell, TheAppIsPausedInEveryStateButActive)
{
    EXPECT_FALSE(PhoneShell::PausesIn(Qt::ApplicationActive));
    EXPECT_TRUE(PhoneShell::PausesIn(Qt::ApplicationInactive));
    EXPECT_TRUE(PhoneShell::PausesIn(Qt::ApplicationHidden));
    EXPECT_TRUE(PhoneShell::PausesIn(Qt::ApplicationSuspended));
}

}  // namespace
}  // namespace toytrain::app
