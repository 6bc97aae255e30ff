#pragma once

#include <string>

#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::soundselection {

/// The face of every sound button: a picture of the artwork that tells the sound from the others
/// by its shape, on a disc whose colour tells it a second time. A sound set keeps its face
/// wherever it shows: on its skin button, and on each toy's button of that set's sound. The
/// station's sounds show their city; the child's recording shows the microphone everywhere.
class SoundPictures {
public:
    using SoundSkin = protocol::TavoCommandMessage::SoundSkin;
    using StationSoundId = protocol::TavoCommandMessage::StationSoundId;

    struct Face {
        /// The artwork's name ("sounds/set_sun").
        std::string picture;
        /// The disc, "#rrggbb" of the artwork's palette.
        std::string colour;

        bool operator==(const Face&) const = default;
    };

    /// The face of a built-in sound set or of the recording; a skin without a button (`Skin5`)
    /// or a value that is no skin is refused with an argument error.
    static Face OfSkin(SoundSkin skin);
    /// The face of a station sound or of the station's recording; a value that is no station
    /// sound is refused with an argument error.
    static Face OfStationSound(StationSoundId id);
};

}  // namespace toytrain::soundselection
