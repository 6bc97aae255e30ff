#include "sim/Track.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "common/Errors.h"
#include "sim/EngineCatalogue.h"

namespace toytrain::sim {


Track::Track(double lengthMetres, std::vector<Tag> tags) : _length(lengthMetres), _tags(std::move(tags))
{
    if (!(std::isfinite(_length) && _length > 0))
        throw common::ArgumentError(fmt::format("A track needs a positive length, not {0} m.", _length));
    // Once sorted, tags that lie too close together are neighbours, so comparing each with the one
    // before it is enough.
    std::sort(_tags.begin(), _tags.end(), [](const Tag& a, const Tag& b) { return a.position < b.position; });
    for (std::size_t i = 0; i < _tags.size(); ++i) {
        const Tag& tag = _tags[i];
        if (!EngineCatalogue::IsTag(tag.code) && !EngineCatalogue::IsTrackTag(tag.code))
            throw common::ArgumentError(fmt::format("{0} is no tag the engine reads.", tag.code));
        if (!(tag.position >= 0 && tag.position < _length))
            throw common::ArgumentError(
                fmt::format("Tag {0} at {1} m lies off a loop of {2} m.", NameOf(i), tag.position, _length));
        if (i > 0 && tag.position - _tags[i - 1].position < SamePlaceMetres)
            throw common::ArgumentError(
                fmt::format("Tags {0} and {1} lie at one place, {2} m.", NameOf(i - 1), NameOf(i), tag.position));
    }
    // The first and last tags are neighbours too, across the seam: on a 27 m loop, 0 and
    // 26.9999999 are 1e-7 m apart and refused.
    if (_tags.size() > 1 && _tags.front().position + _length - _tags.back().position < SamePlaceMetres)
        throw common::ArgumentError(fmt::format("Tags {0} and {1} lie at one place where the loop closes.",
                                                NameOf(_tags.size() - 1), NameOf(0)));
}

// Found by riding: the depots, the wobble tunnel, the turnpike, the blaze tunnel and the reverse
// tag turn the engine round, so it shuttles to and fro rather than lapping; laid out so that at
// every speed, either way and with every skin that has programs for all accessories, a ride of
// 400 s runs the program of every accessory and acts on every plain tag. The moonlit station and
// the bridge come first, as the tour expects.
Track Track::DefaultLayout()
{
    return Track(27.0, {
                           {0.5, 89},   {2.0, 80},   {3.5, 82},   {4.5, 86},   {6.75, 87},  {7.5, 90},   {9.75, 84},
                           {10.5, 12},  {14.0, 77},  {14.75, 2},  {15.25, 1},  {17.0, 88},  {18.0, 78},  {18.5, 3},
                           {19.25, 79}, {20.5, 7},   {21.5, 81},  {24.0, 91},  {26.5, 85},
                       });
}

std::string Track::NameOf(std::size_t index) const { return EngineCatalogue::TagName(_tags.at(index).code); }

std::optional<Track::Ahead> Track::NextTag(double position, bool forward) const
{
    std::optional<Ahead> nearest;
    for (std::size_t i = 0; i < _tags.size(); ++i) {
        const double gap = forward ? _tags[i].position - position : position - _tags[i].position;
        // fmod keeps the sign of the gap, so a lap is added and the sum reduced again. Riding
        // forward from 26 on a 27 m loop, a tag at 0.5 gives -25.5, then 1.5.
        double metres = std::fmod(std::fmod(gap, _length) + _length, _length);
        // A tag at the engine's own place, give or take rounding, counts as a full lap away;
        // otherwise the tag just reached would be found again at once.
        if (metres < SamePlaceMetres || _length - metres < SamePlaceMetres) metres = _length;
        if (!nearest || metres < nearest->metres) nearest = Ahead{i, metres};
    }
    return nearest;
}

}  // namespace toytrain::sim
