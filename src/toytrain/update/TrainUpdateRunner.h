#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "toytrain/link/Train.h"
#include "toytrain/update/TrainUpdate.h"
#include "toytrain/update/TrainUpdateStep.h"

namespace toytrain::update {

/// Runs the content update on one train: for each set, reads each of its sound files through the
/// platform's asset reader, checks it with the codec and uploads it; after the last set's files
/// the silence; then the programs of the set's targets, one request at a time, each against its
/// own confirmation. The first step that does not end `Confirmed`, or the train's disconnection,
/// ends the update as a failure: the engine keeps what it got, and neither are all tags enabled
/// nor is the power-on sound played. After the last set every tag is enabled and the engine plays
/// its power-on sound.
class TrainUpdateRunner {
public:
    /// Share of a set's bar step that its programs take, next to one step per file.
    static constexpr float ProgramsStepShare = 0.3f;
    /// Share of a file's bar step that its packets take; the rest comes with the confirmation.
    static constexpr float UploadStepShare = 0.95f;
    /// Real-time seconds a file's upload may take from its first packet beyond twice the time its
    /// packets need at the broker's pace: the header and end packet writes, the end pause and the
    /// engine's answer, which may come as late as the train waits for it.
    static constexpr double FileAllowanceSeconds = link::Train::UploadConfirmationTimeoutSeconds + 5.0;
    static constexpr const char* NotConnectedError = "Train has to be connected for the train update.";

    struct Listener {
        /// A set begins: its index from 0, the number of sets, the set.
        std::function<void(std::size_t index, std::size_t count, const TrainUpdate& set)> setStarted;
        /// The current set's bar, 0 to 1.
        std::function<void(float fill)> progress;
        std::function<void(const TrainUpdateStep& step)> stepEnded;
    };

    struct Result {
        bool succeeded = false;
        /// Shipped files the engine confirmed, and their bytes.
        std::size_t files = 0;
        std::size_t bytes = 0;
        /// Real-time seconds from the start to the end of the update.
        double linkSeconds = 0;
        /// Why the update failed; empty on success.
        std::string failure;
        /// Whether the train disconnected before the update's end.
        bool linkLost = false;
    };

    /// The most a file of this many bytes may take from its upload's first packet to the engine's answer.
    static double FileTimeoutSeconds(std::size_t bytes);

    /// Runs the update and ends with its result; stopped from outside, it also stops the upload in
    /// progress.
    static engine::TaskOf<Result> Run(std::shared_ptr<link::Train> train, std::vector<TrainUpdate> table,
                                      Listener listener);
};

}  // namespace toytrain::update
