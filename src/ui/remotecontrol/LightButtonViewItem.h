#pragma once

#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::remotecontrol {

/// One colour button of the light panel. Its pictures (the panel in this colour, light on and
/// off) are the view's, found by the colour's name.
class LightButtonViewItem {
public:
    explicit LightButtonViewItem(protocol::TavoCommandMessage::LightState lightState) : _lightState(lightState) {}

    protocol::TavoCommandMessage::LightState LightState() const { return _lightState; }

private:
    protocol::TavoCommandMessage::LightState _lightState;
};

}  // namespace toytrain::remotecontrol
