/*
 * Turns RIFF WAVE bytes into an audio clip and float samples back into WAVE bytes. The in-memory
 * `Read` wraps its bytes in a stream and hands them to the stream overload with no limits. That
 * one walks the chunks in file order, keeps the latest format chunk and returns at the first data
 * chunk, so the format has to come first. Sizes and format are checked before the samples are
 * loaded and decoded. Multi-byte numbers pass through the little-endian helpers, which makes the
 * result independent of the machine's byte order.
 */
#include "audio/effects/WaveFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::effects {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;

// Goes from the last byte to the first, so the last one ends up highest: the bytes 44 AC give
// 0xAC44, which is 44100. Takes at most four bytes; with more, the high ones would be shifted out.
std::uint32_t ReadLittleEndian(std::span<const std::uint8_t> bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

// `bytes` is at most 4, because shifting a 32-bit value by 32 or more is undefined.
void AppendLittleEndian(common::Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

void AppendTag(common::Bytes& out, const char* tag)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Compares exactly four bytes without a length check, so the caller must pass a span of at least
// four.
bool HasTag(std::span<const std::uint8_t> bytes, const char* tag) { return std::memcmp(bytes.data(), tag, 4) == 0; }

struct Format {
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint16_t bitsPerSample = 0;
};

/// Bytes of one sample, or nothing for an encoding that is not read.
std::optional<std::size_t> SampleBytes(const Format& format)
{
    if (format.encoding == FormatPcm && format.bitsPerSample == 16) return 2;
    if (format.encoding == FormatFloat && format.bitsPerSample == 32) return 4;
    return std::nullopt;
}

// Needs at least 16 bytes. Bytes 8 to 13, the byte rate and block size, are skipped because
// decoding works from the other fields.
Format ReadFormat(std::span<const std::uint8_t> body)
{
    Format format;
    format.encoding = static_cast<std::uint16_t>(ReadLittleEndian(body.subspan(0, 2)));
    format.channels = static_cast<std::uint16_t>(ReadLittleEndian(body.subspan(2, 2)));
    format.frequency = ReadLittleEndian(body.subspan(4, 4));
    format.bitsPerSample = static_cast<std::uint16_t>(ReadLittleEndian(body.subspan(14, 2)));
    return format;
}

std::vector<float> DecodeSamples(std::span<const std::uint8_t> data, const Format& format)
{
    std::vector<float> samples;
    if (format.encoding == FormatPcm && format.bitsPerSample == 16) {
        // The division drops trailing bytes that do not fill a sample, so every `subspan` below
        // stays inside the data.
        samples.resize(data.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The cast to a signed type restores negative values: 0x8000 becomes -32768 and then
            // -1.0, while the largest value, 32767, lands just below 1.0.
            const auto value = static_cast<std::int16_t>(ReadLittleEndian(data.subspan(2 * i, 2)));
            samples[i] = static_cast<float>(value) / 32768.0f;
        }
    } else if (format.encoding == FormatFloat && format.bitsPerSample == 32) {
        samples.resize(data.size() / 4);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = std::bit_cast<float>(ReadLittleEndian(data.subspan(4 * i, 4)));
        }
    } else {
        throw common::ArgumentError(fmt::format("WAV encoding {0} with {1} bits per sample is not supported.",
                                                format.encoding, format.bitsPerSample));
    }
    return samples;
}

}  // namespace

platform::AudioClipPtr WaveFile::Read(std::span<const std::uint8_t> content, const std::string& name)
{
    std::istringstream file(std::string(content.begin(), content.end()));
    return Read(file, name, fmt::format("'{0}'", name), Bounds{});
}

platform::AudioClipPtr WaveFile::Read(std::istream& file, const std::string& name, const std::string& shownName,
                                      const Bounds& bounds)
{
    const auto unreadable = [&] { return common::ArgumentError(fmt::format("Cannot read the WAV file {0}.", shownName)); };
    file.seekg(0, std::ios::end);
    const auto end = file.tellg();
    // `tellg` gives -1 when the stream has failed or cannot seek; this must be caught before the
    // cast to unsigned makes it a huge size.
    if (!file || end < 0) throw unreadable();
    const auto size = static_cast<std::uint64_t>(end);
    // Reads `count` bytes at `offset`, all of which lie inside the file.
    const auto readAt = [&](std::uint64_t offset, std::size_t count) {
        common::Bytes bytes(count);
        file.seekg(static_cast<std::streamoff>(offset));
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
        if (!file) throw unreadable();
        return bytes;
    };
    if (size < 12) throw common::ArgumentError(fmt::format("{0} is not a RIFF WAVE file.", shownName));
    const auto header = readAt(0, 12);
    if (!HasTag(header, "RIFF") || !HasTag(std::span(header).subspan(8), "WAVE")) {
        throw common::ArgumentError(fmt::format("{0} is not a RIFF WAVE file.", shownName));
    }
    Format format;
    bool haveFormat = false;
    std::uint64_t offset = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored.
    while (offset + 8 <= size) {
        const auto chunk = readAt(offset, 8);
        const std::uint32_t chunkSize = ReadLittleEndian(std::span(chunk).subspan(4, 4));
        // The loop condition keeps the right side from wrapping below zero. Passing this check is
        // what lets later reads rely on the chunk lying inside the file.
        if (chunkSize > size - offset - 8) {
            throw common::ArgumentError(
                fmt::format("{0} has a chunk of {1} bytes that runs past its end.", shownName, chunkSize));
        }
        if (HasTag(chunk, "fmt ")) {
            if (chunkSize < 16) throw common::ArgumentError(fmt::format("{0} has a format chunk that is too short.", shownName));
            // Only the first 16 bytes are needed; a longer format chunk is accepted and its
            // extension is passed over.
            format = ReadFormat(readAt(offset + 8, 16));
            haveFormat = true;
        } else if (HasTag(chunk, "data")) {
            if (!haveFormat) throw common::ArgumentError(fmt::format("{0} has its data before its format.", shownName));
            // The channel count is a divisor further down, so zero has to be refused here.
            if (format.channels == 0) throw common::ArgumentError(fmt::format("{0} has no channels.", shownName));
            const auto sampleBytes = SampleBytes(format);
            if (!sampleBytes) {
                throw common::ArgumentError(fmt::format("WAV encoding {0} with {1} bits per sample is not supported.",
                                                        format.encoding, format.bitsPerSample));
            }
            if (format.frequency < bounds.lowestFrequency || format.frequency > bounds.highestFrequency) {
                throw common::ArgumentError(fmt::format("{0} has a sample rate of {1} Hz; only {2} to {3} Hz are taken.",
                                                        shownName, format.frequency, bounds.lowestFrequency,
                                                        bounds.highestFrequency));
            }
            // Whole frames only: 1.5 seconds at 44100 Hz is 66150 frames, or 264600 bytes of
            // 16-bit stereo. A negative or NaN limit counts as 0.
            const double frames = std::floor(std::max(0.0, bounds.maxSeconds) * format.frequency);
            // The chunk size has to stay the first argument: an infinite limit times a rate of 0
            // is NaN, and `std::min` then returns its first argument.
            const double kept = std::min(static_cast<double>(chunkSize),
                                         frames * format.channels * static_cast<double>(*sampleBytes));
            auto samples = DecodeSamples(readAt(offset + 8, static_cast<std::size_t>(kept)), format);
            // Cuts an incomplete last frame: 7 samples in 2 channels become 6.
            samples.resize(samples.size() / format.channels * format.channels);
            return std::make_shared<platform::AudioClip>(name, static_cast<int>(format.frequency), format.channels,
                                                         std::move(samples));
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a chunk of 5
        // bytes moves the offset by 14.
        offset += 8 + static_cast<std::uint64_t>(chunkSize) + chunkSize % 2;
    }
    throw common::ArgumentError(fmt::format("{0} has no data chunk.", shownName));
}

common::Bytes WaveFile::WriteFloatMono(std::span<const float> samples, int frequency)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 4);
    common::Bytes out;
    out.reserve(44 + dataBytes);
    AppendTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 3 samples are 12 data bytes, giving 48
    // here and a file of 56 bytes.
    AppendLittleEndian(out, 4 + (8 + 16) + (8 + dataBytes), 4);
    AppendTag(out, "WAVE");
    AppendTag(out, "fmt ");
    AppendLittleEndian(out, 16, 4);
    AppendLittleEndian(out, FormatFloat, 2);
    AppendLittleEndian(out, 1, 2);
    AppendLittleEndian(out, static_cast<std::uint32_t>(frequency), 4);
    // Byte rate, then below it the block size: one mono frame is a single 4-byte float.
    AppendLittleEndian(out, static_cast<std::uint32_t>(frequency) * 4, 4);
    AppendLittleEndian(out, 4, 2);
    AppendLittleEndian(out, 32, 2);
    AppendTag(out, "data");
    AppendLittleEndian(out, dataBytes, 4);
    for (float sample : samples) AppendLittleEndian(out, std::bit_cast<std::uint32_t>(sample), 4);
    return out;
}

}  // namespace toytrain::effects
