/*
 * Looks up the key's text and hands it, with prefix and suffix, to the text element.
 */
#include "localisation/LocalizedText.h"

#include "common/Log.h"
#include "localisation/InternationalizationManager.h"

namespace toytrain::localisation {

void LocalizedText::Initialize()
{
    if (!_textComponent) common::Log::Error("LocalizedText: No text component was found.");
    if (_key.empty()) common::Log::Error("LocalizedText: No localization key provided.");
    UpdateText();
}

// Can be called again to repeat the lookup; a null text element only drops the result.
void LocalizedText::UpdateText()
{
    if (_key.empty()) return;
    std::string text = _prefix + InternationalizationManager::GetString(_key) + _suffix;
    if (_textComponent) _textComponent->SetText(std::move(text));
}

}  // namespace toytrain::localisation
