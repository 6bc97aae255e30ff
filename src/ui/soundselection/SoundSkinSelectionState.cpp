/*
 * Looks up a target's stored button index without adding an entry when there is none.
 */
#include "ui/soundselection/SoundSkinSelectionState.h"

namespace toytrain::soundselection {

int SoundSkinSelectionState::GetSelectedSoundIndexForSoundTarget(SoundTarget target) const
{
    const auto found = _selectedIndices.find(target);
    return found == _selectedIndices.end() ? 0 : found->second;
}

}  // namespace toytrain::soundselection
