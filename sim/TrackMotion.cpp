/*
 * Drive sets direction, speed and kind together, and MoveFor turns them and elapsed time into a
 * wrapped position and two distance counts.
 */
#include "sim/TrackMotion.h"

#include <cmath>

namespace toytrain::sim {

void TrackMotion::Drive(Direction direction, int speed, Kind kind)
{
    _direction = direction;
    _speed = kind == Kind::Washing ? 0 : speed;
    _kind = kind;
}

// The default kind applies here, so stopping also turns Broken or Washing back into Driving.
void TrackMotion::Stop() { Drive(_direction, 0); }

void TrackMotion::Reverse()
{
    _direction = _direction == Direction::Forward ? Direction::Backward : Direction::Forward;
}

void TrackMotion::MoveFor(double seconds, double length)
{
    const double metres = MetresPerSecond() * seconds;
    if (metres <= 0) return;
    _odometer += metres;
    const double along = _direction == Direction::Forward ? metres : -metres;
    _loopMetres += along;
    const double moved = _position + along;
    // fmod keeps the sign of a backward move, hence the added length and second wrap: on 27 m, 1 m
    // back from 0.5 gives -0.5, then 26.5. A zero length would give NaN.
    _position = std::fmod(std::fmod(moved, length) + length, length);
}

std::span<const common::EnumName<TrackMotion::Direction>> NameTable(TrackMotion::Direction)
{
    using E = TrackMotion::Direction;
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Forward),
        TOYTRAIN_NAMED(Backward),
    };
    return entries;
}

std::span<const common::EnumName<TrackMotion::Kind>> NameTable(TrackMotion::Kind)
{
    using E = TrackMotion::Kind;
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Driving),
        TOYTRAIN_NAMED(Broken),
        TOYTRAIN_NAMED(Washing),
    };
    return entries;
}

}  // namespace toytrain::sim
