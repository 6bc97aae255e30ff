/*
 * Splits a sound stream into upload packets for one sound slot and prints them. The stream comes
 * from the command line as hexadecimal or, for the word `silence`, from the built-in SILENCE_NUO.
 */
#include "tools/toytrain/PacketsCommand.h"

#include "tools/toytrain/Arguments.h"
#include "tools/toytrain/Output.h"
#include "toytrain/protocol/SilenceNuo.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

namespace toytrain::tool {

namespace {
using protocol::TavoCommandMessage;

void RunPackets(std::span<const std::string> arguments, std::ostream& out)
{
    if (arguments.size() != 2) throw UsageError("usage: toytrain packets <SoundID name> (<hex stream> | silence)");
    const auto slot = ParseName<TavoCommandMessage::SoundID>(arguments[0]);
    // The word must match exactly; other text goes to ParseHex, which throws a UsageError if it is
    // not valid hexadecimal.
    common::Bytes stream = arguments[1] == "silence"
                               ? common::Bytes(protocol::SILENCE_NUO.begin(), protocol::SILENCE_NUO.end())
                               : ParseHex(arguments[1]);
    PrintPackets(out, protocol::TavoMessageBuilder::CreateRecordingChunkMessages(stream, slot));
}
}  // namespace

Command PacketsCommand() { return {"packets", {"packets <SoundID name> (<hex stream> | silence)"}, &RunPackets}; }

}  // namespace toytrain::tool
