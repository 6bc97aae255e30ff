#pragma once

#include <string>

namespace toytrain::localisation {

/// A text key that turns into its text for the language in use whenever it is read.
class LocalizedString {
public:
    explicit LocalizedString(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    std::string ToString() const;
    operator std::string() const { return ToString(); }

private:
    std::string _key;
};

}  // namespace toytrain::localisation
