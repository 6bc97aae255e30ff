#pragma once

#include <stdexcept>
#include <string>

namespace toytrain::common {

/// A caller passed an argument the operation cannot take.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message) : std::invalid_argument(message) {}
};

/// An argument lies outside the range the operation accepts; names the parameter.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : ArgumentError(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

/// The object is not in a state in which the operation makes sense.
class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

/// A value does not fit the type it must be stored in.
class OverflowError : public std::overflow_error {
public:
    explicit OverflowError(const std::string& message) : std::overflow_error(message) {}
};

/// An index lies outside an array.
class IndexError : public std::out_of_range {
public:
    explicit IndexError(const std::string& message) : std::out_of_range(message) {}
};

/// The operation has no implementation on this platform.
class PlatformNotSupportedError : public std::runtime_error {
public:
    explicit PlatformNotSupportedError(const std::string& message) : std::runtime_error(message) {}
};

/// The operation was cancelled before it finished.
class OperationCanceledError : public std::runtime_error {
public:
    explicit OperationCanceledError(const std::string& message = "The operation was canceled.")
        : std::runtime_error(message) {}
};

}  // namespace toytrain::common
