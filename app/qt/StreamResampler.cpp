/*
 * Wraps one libsamplerate converter, created in the constructor and freed in the destructor.
 * Process() must get the blocks of a stream in order, since the converter carries its state from
 * one call to the next.
 */
#include "app/qt/StreamResampler.h"

#include <cmath>
#include <string>

#include <samplerate.h>

#include "common/Errors.h"

namespace toytrain::app {

StreamResampler::StreamResampler(int inputRate, int outputRate)
    : _state(nullptr), _ratio(inputRate > 0 ? static_cast<double>(outputRate) / inputRate : 0)
{
    // Checked before src_new(), so a throw here leaves no converter to free. A bad input rate has
    // already set the ratio to 0 instead of dividing by it.
    if (inputRate <= 0 || outputRate <= 0 || !src_is_valid_ratio(_ratio)) {
        throw common::ArgumentError("Cannot resample from " + std::to_string(inputRate) + " Hz to " +
                                    std::to_string(outputRate) + " Hz.");
    }
    int error = 0;
    _state = src_new(SRC_SINC_FASTEST, 1, &error);
    if (!_state) throw common::InvalidOperationError(std::string("The resampler failed to start: ") + src_strerror(error));
}

StreamResampler::~StreamResampler() { src_delete(_state); }

std::vector<float> StreamResampler::Process(std::span<const float> input)
{
    std::vector<float> output;
    // Room for the expected output plus 64 spare samples: 480 samples from 48000 to 16000 Hz get a
    // block of 224.
    std::vector<float> block(static_cast<std::size_t>(std::ceil(input.size() * _ratio)) + 64);
    while (!input.empty()) {
        SRC_DATA data{};
        data.data_in = input.data();
        data.input_frames = static_cast<long>(input.size());
        data.data_out = block.data();
        data.output_frames = static_cast<long>(block.size());
        data.src_ratio = _ratio;
        if (const int error = src_process(_state, &data); error != 0) {
            throw common::InvalidOperationError(std::string("Resampling failed: ") + src_strerror(error));
        }
        output.insert(output.end(), block.begin(), block.begin() + data.output_frames_gen);
        input = input.subspan(static_cast<std::size_t>(data.input_frames_used));
        // A pass that neither reads nor writes would repeat forever, so the loop ends there.
        if (data.input_frames_used == 0 && data.output_frames_gen == 0) break;
    }
    return output;
}

}  // namespace toytrain::app
