#pragma once

#include <string>
#include <vector>

namespace toytrain::localisation {

/// A text key whose text takes arguments.
class LocalizedFormatString {
public:
    explicit LocalizedFormatString(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }

    /// The text formatted with the arguments, then formatted once more without any, so that a
    /// doubled brace left in the result collapses once more.
    std::string WithArguments(const std::vector<std::string>& arguments) const;

    /// Not a localised text: warns and returns the key with " needs arguments!".
    std::string ToString() const;

private:
    const std::string _key;
};

}  // namespace toytrain::localisation
