#pragma once

#include <string>

#include "common/Event.h"

namespace toytrain::localisation {

/// A text shown on a screen. The view displays `Text` and follows `Changed`.
class TextElement {
public:
    common::Event<> Changed;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);

private:
    std::string _text;
};

}  // namespace toytrain::localisation
