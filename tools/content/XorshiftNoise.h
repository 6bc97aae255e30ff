#pragma once

#include <cstdint>

namespace toytrain::content {

/// White noise in -1..1 from a 32-bit xorshift generator: the same sequence on every machine.
class XorshiftNoise {
public:
    explicit XorshiftNoise(std::uint32_t seed) : _state(seed) {}

    double Next()
    {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<double>(_state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t _state;
};

}  // namespace toytrain::content
