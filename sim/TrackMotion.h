#pragma once

#include <cstdint>

#include "common/EnumNames.h"

namespace toytrain::sim {

/// How the engine moves along its track: direction, speed step and what kind of motion it is.
/// Forward is towards increasing positions; the position wraps around the loop.
class TrackMotion {
public:
    /// A toy's pace: speed 8 covers 0.4 m in a second.
    static constexpr double MetresPerSecondPerStep = 0.05;

    enum class Direction : std::uint8_t { Forward = 0, Backward = 1 };
    /// `Broken` creeps along at speed 1; `Washing` stands still in the wash.
    enum class Kind : std::uint8_t { Driving = 0, Broken = 1, Washing = 2 };

    Direction CurrentDirection() const { return _direction; }
    /// 0 (standing) to 8.
    int Speed() const { return _speed; }
    Kind CurrentKind() const { return _kind; }
    /// Metres along the loop, 0 up to its length.
    double Position() const { return _position; }
    /// Metres covered in either direction since the engine was put on the track.
    double Odometer() const { return _odometer; }
    /// Metres gone round the loop since the engine was put on the track: forward counts up,
    /// backward down, so a shuttle to and fro comes to little.
    double LoopMetres() const { return _loopMetres; }
    double MetresPerSecond() const { return _speed * MetresPerSecondPerStep; }
    bool Moving() const { return _speed > 0; }

    void Drive(Direction direction, int speed, Kind kind = Kind::Driving);
    /// Speed 0 in the direction it had.
    void Stop();
    void Reverse();
    void PlaceAt(double position) { _position = position; }
    /// Moves on for `seconds` along a loop of `length` metres.
    void MoveFor(double seconds, double length);

private:
    Direction _direction = Direction::Forward;
    int _speed = 0;
    Kind _kind = Kind::Driving;
    double _position = 0;
    double _odometer = 0;
    double _loopMetres = 0;
};

TOYTRAIN_ENUM_NAMES(TrackMotion::Direction, "Direction");
TOYTRAIN_ENUM_NAMES(TrackMotion::Kind, "Kind");

}  // namespace toytrain::sim
