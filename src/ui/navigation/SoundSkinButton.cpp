/*
 * Stores the selection and the face of a sound button, and signals only real changes, so setting
 * the same value again causes no refresh.
 */
#include "ui/navigation/SoundSkinButton.h"

namespace toytrain::navigation {

void SoundSkinButton::SetIsSelected(bool selected)
{
    if (selected == _isSelected) return;
    _isSelected = selected;
    emit lookChanged();
}

void SoundSkinButton::SetFace(const QString& picture, const QString& colour)
{
    if (picture == _picture && colour == _colour) return;
    _picture = picture;
    _colour = colour;
    // Sent after both fields are stored, so a listener reads a matching pair.
    emit faceChanged();
}

}  // namespace toytrain::navigation
