// Feeds arbitrary bytes to the frame parser, as a corrupt or hostile notification would.
// The parser may only refuse with its argument or index errors; a frame it accepts must be
// exactly the bytes it was given, up to the checksum, and readable by every reader.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "common/Errors.h"
#include "toytrain/protocol/PressKeyNotifyReader.h"
#include "toytrain/protocol/TagChangeNotifyReader.h"
#include "toytrain/protocol/TavoMessageParser.h"
#include "toytrain/protocol/TrainStatusResponseReader.h"

using namespace toytrain;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const auto message = protocol::TavoMessageParser::GetMessageFromRawBytes(bytes);
        const auto frame = message.RawBytes();
        if (frame.size() > bytes.size() || !std::equal(frame.begin(), frame.end(), bytes.begin())) std::abort();
        (void)protocol::PressKeyNotifyReader::Read(message);
        (void)protocol::TagChangeNotifyReader::Read(message);
        (void)protocol::TrainStatusResponseReader::Read(message);
    } catch (const common::ArgumentError&) {
    } catch (const common::IndexError&) {
    }
    return 0;
}
