#pragma once

#include <QIODevice>

#include "platform/AudioClip.h"

namespace toytrain::app {

/// A clip's samples as a stream of 32-bit floats for a sink to pull; loops when asked.
class ClipStream : public QIODevice {
    Q_OBJECT

public:
    ClipStream(platform::AudioClipPtr clip, bool loop, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    platform::AudioClipPtr _clip;
    bool _loop;
    /// Next float to hand out, counted over all channels.
    std::size_t _position = 0;
};

}  // namespace toytrain::app
