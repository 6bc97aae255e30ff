// The .nuo decoder on arbitrary bytes: it either decodes exactly the announced samples or
// refuses the stream with a format error; anything else (a crash, a read out of bounds, another
// exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "nuocodec/NuoCodec.h"
#include "nuocodec/NuoFormatError.h"
#include "nuocodec/NuoHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> stream(data, size);
    try {
        const auto samples = toytrain::nuocodec::NuoCodec::Decode(stream);
        if (samples.size() != toytrain::nuocodec::NuoHeader::Read(stream).sampleCount) std::abort();
    } catch (const toytrain::nuocodec::NuoFormatError&) {
    }
    return 0;
}
