/*
 * Gathering the session's facts is kept apart from judging them, so the judgement depends on its
 * argument alone.
 */
#include "app/shell/PhoneShell.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QStringList>

namespace toytrain::app {

namespace {

// Compares whole names, ignoring case: "Phosh:GNOME" splits into two, and "phosh" matches.
bool NamesPhoneShell(const QString& currentDesktop)
{
    static const QStringList phoneShells{"phosh", "lomiri", "sxmo"};
    for (const auto& name : currentDesktop.split(':', Qt::SkipEmptyParts)) {
        if (phoneShells.contains(name.trimmed().toLower())) return true;
    }
    return false;
}

}  // namespace

bool PhoneShell::IsPhone(const ShellFacts& facts)
{
    // Tested first, so a touch-only X11 session is never a phone.
    if (facts.platform != "wayland") return false;
    if (NamesPhoneShell(facts.currentDesktop)) return true;
    if (facts.plasmaPlatform.startsWith("phone")) return true;
    // Fallback for shells that neither variable names; an attached mouse makes the answer false.
    return facts.touchScreen && !facts.pointer;
}

ShellFacts PhoneShell::Gather()
{
    ShellFacts facts;
    facts.platform = QGuiApplication::platformName();
    facts.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    facts.plasmaPlatform = qEnvironmentVariable("PLASMA_PLATFORM");
    for (const auto* device : QInputDevice::devices()) {
        // Devices accumulate: one of each kind sets both flags.
        if (device->type() == QInputDevice::DeviceType::TouchScreen) facts.touchScreen = true;
        if (device->type() == QInputDevice::DeviceType::Mouse || device->type() == QInputDevice::DeviceType::TouchPad)
            facts.pointer = true;
    }
    return facts;
}

}  // namespace toytrain::app
