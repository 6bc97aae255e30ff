/*
 * Hands out the clip's floats as raw bytes; `_position` is the shared cursor that readData
 * advances and bytesAvailable measures from.
 */
#include "app/qt/ClipStream.h"

#include <algorithm>
#include <cstring>

namespace toytrain::app {

ClipStream::ClipStream(platform::AudioClipPtr clip, bool loop, QObject* parent)
    : QIODevice(parent), _clip(std::move(clip)), _loop(loop)
{
    open(QIODevice::ReadOnly);
}

qint64 ClipStream::bytesAvailable() const
{
    const std::size_t left = _clip->Samples().size() - _position;
    return static_cast<qint64>(left * sizeof(float)) + QIODevice::bytesAvailable();
}

// Copies whole floats: a maxSize of 10 gives at most 2 floats, 8 bytes. A looping clip of 6 floats
// at position 4, asked for 5, gives 2, wraps and gives 3. At the end without looping it returns 0.
qint64 ClipStream::readData(char* data, qint64 maxSize)
{
    const auto& samples = _clip->Samples();
    const std::size_t wanted = static_cast<std::size_t>(maxSize) / sizeof(float);
    std::size_t written = 0;
    while (written < wanted && !samples.empty()) {
        if (_position == samples.size()) {
            if (!_loop) break;
            _position = 0;
        }
        const std::size_t count = std::min(wanted - written, samples.size() - _position);
        std::memcpy(data + written * sizeof(float), samples.data() + _position, count * sizeof(float));
        written += count;
        _position += count;
    }
    return static_cast<qint64>(written * sizeof(float));
}

}  // namespace toytrain::app
