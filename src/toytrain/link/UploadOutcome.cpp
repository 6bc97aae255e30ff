#include "toytrain/link/UploadOutcome.h"

namespace toytrain::link {

std::string ToString(UploadOutcome outcome)
{
    switch (outcome) {
    case UploadOutcome::Confirmed: return "Confirmed";
    case UploadOutcome::Refused: return "Refused";
    case UploadOutcome::Cancelled: return "Cancelled";
    case UploadOutcome::LinkLost: return "LinkLost";
    case UploadOutcome::TimedOut: return "TimedOut";
    }
    return std::to_string(static_cast<int>(outcome));
}

}  // namespace toytrain::link
