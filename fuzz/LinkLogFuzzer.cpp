// Feeds arbitrary bytes to the link log decoder, as a damaged or hostile btsnoop file would be:
// the file and record headers, HCI packets of either datalink, ACL fragments, ATT PDUs, the
// engine's frames in them. It may only refuse the whole file with an argument error; whatever
// it reads, it names the datalink first and counts the messages last.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "common/Errors.h"
#include "toytrain/capture/LinkLogDecoder.h"

using namespace toytrain;

namespace {
/// Larger inputs add no new paths, only time.
constexpr std::size_t LargestInput = 1 << 16;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > LargestInput) return 0;
    try {
        const auto lines = capture::LinkLogDecoder::Decode(std::span<const std::uint8_t>(data, size));
        if (lines.size() < 2 || lines.front().rfind("btsnoop datalink ", 0) != 0 ||
            lines.back().find(" refused") == std::string::npos) {
            std::abort();
        }
    } catch (const common::ArgumentError&) {
    }
    return 0;
}
