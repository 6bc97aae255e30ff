#pragma once

#include <ostream>
#include <span>
#include <string>

#include "common/Bytes.h"
#include "toytrain/protocol/TavoAudioChunkMessage.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::tool {

/// Upper-case hexadecimal pairs separated by single spaces.
std::string FormatBytes(std::span<const std::uint8_t> bytes);

/// The shortest decimal form that reads back as the same float: "2", "0.5".
std::string FormatSeconds(float seconds);

/// One line per entry: "write <bytes>", "write-without-response <bytes>", "delay <seconds>" or
/// "wait <identifier>".
void PrintEntries(std::ostream& out, std::span<const protocol::TavoCommandMessage> entries);

/// One line of bytes per packet.
void PrintPackets(std::ostream& out, std::span<const protocol::TavoAudioChunkMessage> packets);

}  // namespace toytrain::tool
