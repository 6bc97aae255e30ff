/*
 * Loads a whole link log into memory and writes the decoder's lines to the given stream; a file
 * that cannot be read, is too large or is rejected by the decoder ends in a usage error quoting
 * its path.
 */
#include "tools/toytrain/DecodeCommand.h"

#include <fstream>
#include <iterator>

#include "common/Errors.h"
#include "tools/toytrain/Arguments.h"
#include "toytrain/capture/LinkLogDecoder.h"

namespace toytrain::tool {

namespace {
/// A larger file is refused rather than read into memory.
constexpr std::streamoff LargestFile = std::streamoff{1} << 30;

void RunDecode(std::span<const std::string> arguments, std::ostream& out)
{
    if (arguments.size() != 1) throw UsageError("usage: toytrain decode <btsnoop file>");
    std::ifstream file(arguments[0], std::ios::binary | std::ios::ate);
    if (!file) throw UsageError("cannot read " + Quoted(arguments[0]));
    // Opening at the end makes the position the size in bytes; a failed query gives -1, which the
    // next check turns away.
    const auto size = static_cast<std::streamoff>(file.tellg());
    if (size < 0) throw UsageError("cannot read " + Quoted(arguments[0]));
    if (size > LargestFile) throw UsageError(Quoted(arguments[0]) + " is larger than 1 GiB");
    // Without the rewind the iterators below would start at the end and yield no bytes.
    file.seekg(0);
    const common::Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    try {
        for (const auto& line : capture::LinkLogDecoder::Decode(bytes)) out << line << '\n';
    } catch (const common::ArgumentError& error) {
        throw UsageError(Quoted(arguments[0]) + ": " + error.what());
    }
}
}  // namespace

Command DecodeCommand() { return {"decode", {"decode <btsnoop file>"}, &RunDecode}; }

}  // namespace toytrain::tool
