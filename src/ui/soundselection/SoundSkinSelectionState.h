#pragma once

#include <map>

#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::soundselection {

/// The chosen button of each sound target, in memory only; a target without an entry counts as
/// button 0.
class SoundSkinSelectionState {
public:
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

    int GetSelectedSoundIndexForSoundTarget(SoundTarget target) const;
    void SetSelectedSoundIndexForSoundTarget(SoundTarget target, int index) { _selectedIndices[target] = index; }
    void Clear() { _selectedIndices.clear(); }

private:
    std::map<SoundTarget, int> _selectedIndices;
};

}  // namespace toytrain::soundselection
