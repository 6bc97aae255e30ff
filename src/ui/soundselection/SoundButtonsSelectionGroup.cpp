/*
 * Builds the buttons and keeps one of them marked after a selection. Taps and calls from code both
 * go through SetSelectedButtonIndex, so marks, index and signal stay in step. Before the first
 * selection the index reads 0 although no button has been marked.
 */
#include "ui/soundselection/SoundButtonsSelectionGroup.h"

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::soundselection {

SoundButtonsSelectionGroup::SoundButtonsSelectionGroup(int buttonCount)
{
    if (buttonCount < 1) throw common::ArgumentError("A sound button group needs at least one button.");
    for (int i = 0; i < buttonCount; ++i) {
        auto button = std::make_unique<navigation::SoundSkinButton>();
        // The index is captured by value, so each button keeps its own number after the loop moves
        // on.
        button->OnClick.Add(this, [this, i] { SetSelectedButtonIndex(i); });
        _soundSkinButtons.push_back(std::move(button));
    }
}

void SoundButtonsSelectionGroup::SetSelectedButtonIndex(int index)
{
    // Checked before anything is written, so a refused index leaves the old mark in place.
    CheckIndex(index);
    _selectedButtonIndex = index;
    for (auto& button : _soundSkinButtons) button->SetIsSelected(false);
    _soundSkinButtons[static_cast<std::size_t>(index)]->SetIsSelected(true);
    // Also raised when the marked button is chosen again.
    emit selectedButtonIndexChanged();
}

navigation::SoundSkinButton& SoundButtonsSelectionGroup::Button(int index)
{
    CheckIndex(index);
    return *_soundSkinButtons[static_cast<std::size_t>(index)];
}

void SoundButtonsSelectionGroup::SetInteractable(bool interactable)
{
    for (auto& button : _soundSkinButtons) button->SetInteractable(interactable);
}

QList<QObject*> SoundButtonsSelectionGroup::buttons() const
{
    QList<QObject*> list;
    for (const auto& button : _soundSkinButtons) list.append(button.get());
    return list;
}

void SoundButtonsSelectionGroup::CheckIndex(int index) const
{
    // With four buttons, 0 to 3 pass; -1 and 4 are refused.
    if (index < 0 || index >= Count()) {
        throw common::ArgumentOutOfRangeError(
            "index", fmt::format("Sound button {0} does not exist; the group has {1}.", index, Count()));
    }
}

}  // namespace toytrain::soundselection
