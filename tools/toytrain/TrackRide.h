#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sim/EngineEvent.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/Track.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::tool {

/// A ride of the simulated engine round the default track, through the app's link: connect,
/// store the six programs of every accessory for a sound skin with the app's builders, drive at
/// a speed, and note every tag passed and every program step run. Whenever the engine stands
/// with no program running (a station, a stop tag, a program that ended with the motor off) the
/// ride drives it on after `StandSeconds`, the way it faces, as a child would push the lever again.
class TrackRide {
public:
    using SoundSkin = protocol::TavoCommandMessage::SoundSkin;
    using Observer = std::function<void(const sim::SimulatedTrainEngine&, const sim::EngineEvent&)>;

    static constexpr double StandSeconds = 2.0;
    static constexpr double MaximumSeconds = 3600.0;

    struct Options {
        SoundSkin skin = SoundSkin::Skin1;
        /// 1 to 8.
        int speed = 4;
        double seconds = 300.0;
        bool backward = false;
        /// The loop ridden; the default layout when none is given.
        std::optional<sim::Track> track;
    };

    struct Result {
        std::size_t storedPrograms = 0;
        double trackMetres = 0;
        std::size_t trackTags = 0;
        /// Of them, the plain track tags.
        std::size_t trackTagsOnLoop = 0;
        /// One line per drive command, tag and step, stamped with seconds since the first drive.
        std::vector<std::string> lines;
        std::size_t tagsPassed = 0;
        std::size_t stepsRun = 0;
        double simulatedSeconds = 0;
        /// Metres driven, either way.
        double metres = 0;
        /// Metres gone round the loop, forward up and backward down.
        double loopMetres = 0;
        /// Whole loops gone round: |`loopMetres`| / the loop's length.
        double laps = 0;
        /// The programs that started, by tag and engine status.
        std::set<std::pair<std::uint8_t, std::uint8_t>> programsRun;
        /// The plain track tags the engine acted on (not those passed while a program ran).
        std::set<std::uint8_t> trackTagsActedOn;
        /// Wall-clock seconds the whole ride took to compute.
        double realSeconds = 0;
        std::string engineState;
    };

    /// Throws `std::invalid_argument` for a speed outside 1 to 8 or seconds outside 0 to
    /// `MaximumSeconds`, `std::runtime_error` when the engine does not connect. `observer`, when
    /// given, sees each event with the engine as it is right then.
    static Result Run(const Options& options, const Observer& observer = {});
};

}  // namespace toytrain::tool
