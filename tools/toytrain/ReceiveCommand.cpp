/*
 * Feeds notifications from the command line through a real message broker, connected to a
 * simulated engine, and prints what comes out. Messages and dropped frames are collected in one
 * list, which keeps them in the order they occurred, and the list is printed once the broker is
 * gone.
 */
#include "tools/toytrain/ReceiveCommand.h"

#include <vector>

#include "common/Log.h"
#include "tools/toytrain/Arguments.h"
#include "tools/toytrain/LogSinkGuard.h"
#include "tools/toytrain/Output.h"
#include "tools/toytrain/SimulatedLink.h"
#include "toytrain/link/TavoMessageBroker.h"
#include "toytrain/link/TavoZentraTrainConfig.h"

namespace toytrain::tool {

namespace {
using link::TavoZentraTrainConfig;

void RunReceive(std::span<const std::string> arguments, std::ostream& out)
{
    if (arguments.empty()) throw UsageError("usage: toytrain receive <hex notification>...");
    std::vector<common::Bytes> notifications;
    // All arguments are parsed before the simulation is set up, so one bad argument stops the
    // command before any notification is sent.
    for (const auto& argument : arguments) notifications.push_back(ParseHex(argument));

    SimulatedLink world;
    const auto engine = world.Radio().AddEngine();
    // Lives outside the inner block because the sink and the broker's callback both write to it
    // until that block ends.
    std::vector<std::string> lines;
    {
        // The broker logs a dropped frame as an error; nothing else on this path does.
        const LogSinkGuard sink([&lines](common::LogLevel level, const std::string& text) {
            if (level == common::LogLevel::Error) lines.push_back("dropped: " + text);
        });
        world.ConnectDirectly(*engine);
        link::TavoMessageBroker broker(
            link::TrainWriter(engine->Address(), std::string(TavoZentraTrainConfig::ServiceId),
                              std::string(TavoZentraTrainConfig::TxCharacteristic)),
            link::TrainReader(engine->Address(), std::string(TavoZentraTrainConfig::ServiceId),
                              std::string(TavoZentraTrainConfig::RxCharacteristic)),
            [&lines](const protocol::TavoCommandMessage& message) {
                std::string line = "message " + ToString(message.MessageId());
                if (!message.Payload()->empty()) line += " " + FormatBytes(*message.Payload());
                lines.push_back(line);
            });
        // The broker subscribes in the next frame; the radio confirms the subscription a little later.
        world.RunFor(0.2);
        for (const auto& notification : notifications) {
            engine->NotifyRaw(notification);
            // Gives the broker simulated time to handle this notification before the next one is
            // sent.
            world.RunFrames(2);
        }
    }
    for (const auto& line : lines) out << line << '\n';
}
}  // namespace

Command ReceiveCommand() { return {"receive", {"receive <hex notification>..."}, &RunReceive}; }

}  // namespace toytrain::tool
