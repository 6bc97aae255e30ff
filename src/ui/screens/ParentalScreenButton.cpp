/*
 * Each setter stores its value and emits the one shared signal, even for an unchanged value, so
 * bindings to all three properties are reevaluated.
 */
#include "ui/screens/ParentalScreenButton.h"

namespace toytrain::screens {

void ParentalScreenButton::SetText(const std::string& text)
{
    _text = QString::fromStdString(text);
    emit lookChanged();
}

void ParentalScreenButton::SetIcon(const std::string& icon)
{
    _icon = QString::fromStdString(icon);
    emit lookChanged();
}

void ParentalScreenButton::SetIsShowingLinkIcon(bool showing)
{
    _showingLinkIcon = showing;
    emit lookChanged();
}

}  // namespace toytrain::screens
