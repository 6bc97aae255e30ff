/*
 * Decodes one frame given as hexadecimal and prints its identifier, followed by its payload bytes
 * if it has any.
 */
#include "tools/toytrain/ParseCommand.h"

#include "tools/toytrain/Arguments.h"
#include "tools/toytrain/Output.h"
#include "toytrain/protocol/TavoMessageParser.h"

namespace toytrain::tool {

namespace {
void RunParse(std::span<const std::string> arguments, std::ostream& out)
{
    if (arguments.size() != 1) throw UsageError("usage: toytrain parse <hex frame>");
    const auto message = protocol::TavoMessageParser::GetMessageFromRawBytes(ParseHex(arguments[0]));
    out << ToString(message.MessageId());
    // The space belongs to the payload, so a message without one prints its identifier with
    // nothing trailing.
    if (!message.Payload()->empty()) out << ' ' << FormatBytes(*message.Payload());
    out << '\n';
}
}  // namespace

Command ParseCommand() { return {"parse", {"parse <hex frame>"}, &RunParse}; }

}  // namespace toytrain::tool
