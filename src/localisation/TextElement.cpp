/*
 * Stores a differing text before invoking Changed, so handlers read the new value.
 */
#include "localisation/TextElement.h"

namespace toytrain::localisation {

void TextElement::SetText(std::string text)
{
    if (text == _text) return;
    _text = std::move(text);
    Changed.Invoke();
}

}  // namespace toytrain::localisation
