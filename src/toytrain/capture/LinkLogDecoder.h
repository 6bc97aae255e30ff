#pragma once

#include <span>
#include <string>
#include <vector>

#include "toytrain/capture/BtsnoopReader.h"

namespace toytrain::capture {

/// Reads a link log as the app's protocol: finds the engine's write and notify characteristics
/// per connection from the GATT discovery in the log (the characteristic declarations' UUIDs)
/// or, when the log began after the discovery, from the handles whose values are whole frames,
/// and gives one line per message on them: writes parsed as frames or as sound upload packets,
/// notifications cut into frames as the app's broker cuts them, each with its identifier's name,
/// its payload and the fields the app's readers take from it; a frame the parser refuses shows
/// as "refused" with the parser's reason and its bytes.
class LinkLogDecoder {
public:
    /// Lines without line ends; the first names the datalink and the count of records. Throws
    /// `common::ArgumentError` for a file that is no btsnoop file of a known datalink.
    static std::vector<std::string> Decode(std::span<const std::uint8_t> file);
    static std::vector<std::string> Decode(const BtsnoopReader::Contents& contents);
};

}  // namespace toytrain::capture
