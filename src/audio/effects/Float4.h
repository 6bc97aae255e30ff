/*
 * A plain value type with lane access and the element-wise sums and scalings that the
 * convolution's tap sums are built from.
 */
#pragma once

namespace toytrain::effects {

/// Four consecutive samples, the unit the reverb works on.
struct Float4 {
    float x = 0, y = 0, z = 0, w = 0;

    // Lanes 0, 1 and 2 are x, y and z; any other index gives w.
    float& operator[](int lane) { return lane == 0 ? x : lane == 1 ? y : lane == 2 ? z : w; }
    float operator[](int lane) const { return lane == 0 ? x : lane == 1 ? y : lane == 2 ? z : w; }

    friend Float4 operator+(const Float4& a, const Float4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend Float4 operator*(float s, const Float4& v) { return {s * v.x, s * v.y, s * v.z, s * v.w}; }
    friend Float4 operator*(const Float4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend bool operator==(const Float4&, const Float4&) = default;
};

}  // namespace toytrain::effects
