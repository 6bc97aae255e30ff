#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace toytrain::sim {

/// A loop of track with tags along it: the accessories' tags (their `TagID`) and the plain
/// track tags (station 1, stop 2, reverse 3, crash 7, repair 12). Positions are metres along the
/// loop from 0 up to its length; the tags are kept in the order of their positions.
class Track {
public:
    /// Closer than this, two places on the track are one.
    static constexpr double SamePlaceMetres = 1e-6;

    struct Tag {
        double position = 0;
        std::uint8_t code = 0;
    };

    /// The next tag the engine reaches, and how far it is.
    struct Ahead {
        std::size_t index = 0;
        double metres = 0;
    };

    /// Throws common::ArgumentError for a length that is not positive, a position outside the
    /// loop, two tags at one place or a code that is no tag.
    Track(double lengthMetres, std::vector<Tag> tags);

    /// The desk's and the tool's loop: 27 m with every accessory once, a station, a stop, a
    /// reverse, a crash and a repair tag.
    static Track DefaultLayout();

    double Length() const { return _length; }
    const std::vector<Tag>& Tags() const { return _tags; }
    /// The tag's name ("BlazeActionTunnel", "StopTag").
    std::string NameOf(std::size_t index) const;

    /// The nearest tag strictly ahead of `position` in the direction (more than 0 and at most one
    /// lap away: a tag right under the engine is reached again only after a lap); nothing on a
    /// loop without tags.
    std::optional<Ahead> NextTag(double position, bool forward) const;

private:
    double _length;
    std::vector<Tag> _tags;
};

}  // namespace toytrain::sim
