#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::soundselection {

/// One highlight element of the skin mode: a toy's highlight picture, drawn over the whole
/// background picture, and the skins in which that toy lights up.
class ToySprite {
public:
    using SoundSkin = protocol::TavoCommandMessage::SoundSkin;

    ToySprite(std::string sprite, std::vector<SoundSkin> supportedSkins)
        : _sprite(std::move(sprite)), _supportedSkins(std::move(supportedSkins))
    {
    }

    bool SupportsSkin(SoundSkin skin) const
    {
        return std::find(_supportedSkins.begin(), _supportedSkins.end(), skin) != _supportedSkins.end();
    }
    const std::string& Sprite() const { return _sprite; }

private:
    std::string _sprite;
    std::vector<SoundSkin> _supportedSkins;
};

}  // namespace toytrain::soundselection
