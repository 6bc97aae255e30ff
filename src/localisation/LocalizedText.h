#pragma once

#include <string>

#include "engine/Component.h"
#include "localisation/TextElement.h"

namespace toytrain::localisation {

/// Fills a text element of its object from a text key, between a fixed prefix and suffix.
class LocalizedText : public engine::Component {
public:
    /// `textComponent` is the text element of the same object; null when it has none.
    LocalizedText(TextElement* textComponent, std::string key, std::string prefix = {}, std::string suffix = {})
        : _prefix(std::move(prefix)), _key(std::move(key)), _suffix(std::move(suffix)), _textComponent(textComponent)
    {
    }

    /// Initialises before the first frame.
    void Start() override { Initialize(); }
    /// Reports a missing text element or key, then shows the text.
    void Initialize();
    /// Shows prefix + text + suffix; nothing without a key.
    void UpdateText();

private:
    std::string _prefix;
    std::string _key;
    std::string _suffix;
    TextElement* _textComponent;
};

}  // namespace toytrain::localisation
