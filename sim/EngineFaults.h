#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "common/Bytes.h"

namespace toytrain::sim {

/// Faults a `SimulatedTrainEngine` can be told to show; every one is off by default.
struct EngineFaults {
    /// Drops the link once this many more writes have arrived; the last of them is still handled.
    std::optional<int> dropLinkAfterWrites;
    /// Handles every request but sends no answer, as if every answer were lost.
    bool answerNothing = false;
    /// Identifiers (of a request or of its response) whose answers are withheld the same way.
    std::set<std::uint8_t> unanswered;
    /// Real-time seconds between a request and its answer.
    double answerDelaySeconds = 0;
    /// Each notification reaches the central in this many callbacks (at most one per byte).
    int splitNotificationsInto = 1;
    /// Holds each notification back until the next one and sends the two in one callback (a lone
    /// one goes out on its own after `SimulatedTrainEngine::JoinWindowSeconds`).
    bool joinNotificationPairs = false;
    /// Bytes sent in front of every notification.
    common::Bytes garbagePrefix;
    /// Every frame the engine sends carries a wrong checksum.
    bool corruptChecksums = false;
    /// An upload packet arriving less than this many seconds of game time after the previous packet
    /// of its upload is refused, which fails the upload. 0 turns the check off.
    double minimumPacketGapSeconds = 0;
};

}  // namespace toytrain::sim
