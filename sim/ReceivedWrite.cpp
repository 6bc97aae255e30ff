#include "sim/ReceivedWrite.h"

namespace toytrain::sim {

std::string ToString(ReceivedWrite::Kind kind)
{
    switch (kind) {
    case ReceivedWrite::Kind::Command: return "Command";
    case ReceivedWrite::Kind::UploadHeader: return "UploadHeader";
    case ReceivedWrite::Kind::UploadPacket: return "UploadPacket";
    case ReceivedWrite::Kind::RefusedPacket: return "RefusedPacket";
    case ReceivedWrite::Kind::Dropped: return "Dropped";
    }
    return std::to_string(static_cast<int>(kind));
}

}  // namespace toytrain::sim
