#pragma once

#include <string>

#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::soundselection {

/// The shipped picture of each toy, named after its sound target ("toys/depot_wash").
class ToyPictures {
public:
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

    /// Refuses a target that has no toy with an argument error.
    static std::string NameOf(SoundTarget target);
};

}  // namespace toytrain::soundselection
