#pragma once

#include <stdexcept>
#include <string>

namespace toytrain::nuocodec {

/// A stream that is not a well-formed .nuo stream; the text says what is wrong with it.
class NuoFormatError : public std::runtime_error {
public:
    explicit NuoFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace toytrain::nuocodec
