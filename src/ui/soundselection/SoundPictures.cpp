/*
 * Looks up the picture and disc colour for a sound's button, with one switch for skins and one for
 * station sounds. Neither keeps any state, and neither switch has a default: a value that no case
 * returns for falls through to the throw behind it, so a caller gets a complete face or an
 * argument error.
 */
#include "ui/soundselection/SoundPictures.h"

#include <fmt/format.h>

#include "common/EnumNames.h"
#include "common/Errors.h"

namespace toytrain::soundselection {

namespace {

// The artwork's palette.
constexpr const char* Red = "#FF5C5C";
constexpr const char* Blue = "#3D8BFF";
constexpr const char* Grass = "#7DD66B";
constexpr const char* Violet = "#9B6BFF";
constexpr const char* Orange = "#FF9F1C";
constexpr const char* White = "#FFFFFF";
constexpr const char* Sun = "#FFD23F";
constexpr const char* Night = "#3B3F7A";
constexpr const char* Cream = "#FFF6E0";

// Used by both lookups, so a change here alters the recording's button among the toy sounds and
// the station sounds alike.
constexpr const char* Recording = "icons/microphone";

}  // namespace

SoundPictures::Face SoundPictures::OfSkin(SoundSkin skin)
{
    switch (skin) {
    case SoundSkin::Skin1: return {"sounds/set_sun", Red};
    case SoundSkin::Skin2: return {"sounds/set_cloud", Blue};
    case SoundSkin::Skin3: return {"sounds/set_flower", Grass};
    case SoundSkin::Skin4: return {"sounds/set_heart", Violet};
    case SoundSkin::RecordedSound: return {Recording, Cream};
    // Named only to leave the switch: it ends in the throw below, as does a number cast to the
    // enum that matches no case.
    case SoundSkin::Skin5: break;
    }
    throw common::ArgumentError(fmt::format("The sound set {0} has no button.", ToString(skin)));
}

SoundPictures::Face SoundPictures::OfStationSound(StationSoundId id)
{
    switch (id) {
    case StationSoundId::StationMalmoe: return {"sounds/station_malmoe", Blue};
    case StationSoundId::StationBerlin: return {"sounds/station_berlin", Orange};
    case StationSoundId::StationLondon: return {"sounds/station_london", Grass};
    case StationSoundId::StationParis: return {"sounds/station_paris", Violet};
    case StationSoundId::StationNewYork: return {"sounds/station_new_york", Sun};
    case StationSoundId::StationTokyo: return {"sounds/station_tokyo", White};
    case StationSoundId::StationSpace: return {"sounds/station_space", Night};
    case StationSoundId::RecordedSound: return {Recording, Cream};
    }
    // The cases above all return, so this is reached only by a value outside them, such as an
    // integer cast to the enum.
    throw common::ArgumentError(fmt::format("{0} is no station sound.", ToString(id)));
}

}  // namespace toytrain::soundselection
