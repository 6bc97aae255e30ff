/*
 * Maps the engine's start-up calls to the hooks that screens override, and creates each screen's
 * navigator.
 */
#include "ui/navigation/AbstractScreen.h"

#include "ui/navigation/Navigator.h"

namespace toytrain::navigation {

AbstractScreen::AbstractScreen() : _navigator(std::make_unique<Navigator>()) {}

void AbstractScreen::Awake()
{
    Wake();
    Localize();
}

void AbstractScreen::Start() { Init(); }

}  // namespace toytrain::navigation
