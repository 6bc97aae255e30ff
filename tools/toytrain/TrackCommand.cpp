/*
 * Turns the command line into ride options, has `TrackRide` do the whole ride, and prints the
 * finished result. Arguments are checked before the ride starts, and printing begins after it has
 * returned, so an exception from either leaves the output stream untouched.
 */
#include "tools/toytrain/TrackCommand.h"

#include <charconv>

#include <fmt/format.h>

#include "tools/toytrain/Arguments.h"
#include "tools/toytrain/TrackRide.h"

namespace toytrain::tool {

namespace {
constexpr const char* Usage =
    "usage: toytrain track [--skin <SoundSkin name>] [--speed <1..8>] [--seconds <s>] [--backward]";

int ParseSpeed(const std::string& text)
{
    int speed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, speed);
    // `from_chars` stops at the first character that is no digit, so comparing `stop` with `end`
    // rejects "4x", which would otherwise pass as 4. "12" parses fully and fails the range check.
    if (text.empty() || error != std::errc() || stop != end || speed < 1 || speed > 8)
        throw UsageError(fmt::format("invalid speed {0}: expected 1 to 8", Quoted(text)));
    return speed;
}

TrackRide::Options ParseOptions(std::span<const std::string> arguments)
{
    TrackRide::Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--backward") {
            options.backward = true;
            continue;
        }
        if (option != "--skin" && option != "--speed" && option != "--seconds")
            throw UsageError(fmt::format("unknown option {0}; {1}", Quoted(option), Usage));
        if (i + 1 == arguments.size()) throw UsageError(fmt::format("{0} needs a value; {1}", option, Usage));
        // Advancing `i` here consumes the value: for `--speed 6 --backward` the loop goes on at
        // `--backward`. An option given twice keeps its last value.
        const std::string& value = arguments[++i];
        if (option == "--skin") options.skin = ParseName<TrackRide::SoundSkin>(value);
        if (option == "--speed") options.speed = ParseSpeed(value);
        if (option == "--seconds") options.seconds = ParseSeconds(value);
    }
    // `TrackRide::Run` checks this limit too, but with `std::invalid_argument`; checking it here
    // makes it a usage error. Exactly 3600 s is accepted.
    if (options.seconds > TrackRide::MaximumSeconds)
        throw UsageError(fmt::format("a ride lasts at most {0} s, not {1}", TrackRide::MaximumSeconds,
                                     Quoted(fmt::format("{0}", options.seconds))));
    return options;
}

void RunTrack(std::span<const std::string> arguments, std::ostream& out)
{
    const auto options = ParseOptions(arguments);
    const auto ride = TrackRide::Run(options);
    out << fmt::format("track: {0} programs stored for {1}; speed {2} {3} for {4} s on a {5:.2f} m loop of {6} tags\n",
                       ride.storedPrograms, ToString(options.skin), options.speed, options.backward ? "backward" : "forward",
                       options.seconds, ride.trackMetres, ride.trackTags);
    for (const auto& line : ride.lines) out << line << '\n';
    out << fmt::format("ride: {0:.3f} simulated s, {1:.2f} laps round the loop ({2:.2f} m along it, {3:.2f} m driven), "
                       "{4} tags passed, {5} of {6} programs run, {7} of {8} track tags acted on, {9} steps run, "
                       "{10:.3f} s real time\n",
                       ride.simulatedSeconds, ride.laps, ride.loopMetres, ride.metres, ride.tagsPassed,
                       ride.programsRun.size(), ride.storedPrograms, ride.trackTagsActedOn.size(), ride.trackTagsOnLoop,
                       ride.stepsRun, ride.realSeconds);
    out << "\nSimulated engine:\n" << ride.engineState;
}
}  // namespace

Command TrackCommand()
{
    return {"track", {"track [--skin <SoundSkin name>] [--speed <1..8>] [--seconds <s>] [--backward]"}, &RunTrack};
}

}  // namespace toytrain::tool
