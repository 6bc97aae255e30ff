#pragma once

#include <span>
#include <vector>

typedef struct SRC_STATE_tag SRC_STATE;

namespace toytrain::app {

/// Converts a mono float stream from one sample rate to another, block by block, keeping the
/// filter's state between blocks (libsamplerate's sinc converter, which low-passes first).
class StreamResampler {
public:
    StreamResampler(int inputRate, int outputRate);
    ~StreamResampler();
    StreamResampler(const StreamResampler&) = delete;
    StreamResampler& operator=(const StreamResampler&) = delete;

    /// The output samples that the next block of input completes.
    std::vector<float> Process(std::span<const float> input);

    double Ratio() const { return _ratio; }

private:
    SRC_STATE* _state;
    double _ratio;
};

}  // namespace toytrain::app
