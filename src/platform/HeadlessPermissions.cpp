/*
 * Answers permission requests from a script or, without one, from the granted map, and posts the
 * result instead of calling back inside Request.
 */
#include "platform/HeadlessPermissions.h"

#include "engine/MainThread.h"

namespace toytrain::platform {

bool HeadlessPermissions::IsGranted(const std::string& permission) const
{
    auto found = granted.find(permission);
    return found != granted.end() && found->second;
}

void HeadlessPermissions::Request(const std::string& permission, std::function<void(PermissionResult)> onResult)
{
    requested.push_back(permission);
    if (!answerRequests) return;
    PermissionResult answer = IsGranted(permission) ? PermissionResult::Granted : PermissionResult::Denied;
    auto& script = scriptedAnswers[permission];
    if (!script.empty()) {
        answer = script.front();
        script.pop_front();
    }
    // Set before the answer is posted, so onResult already finds IsGranted true.
    if (answer == PermissionResult::Granted) granted[permission] = true;
    engine::MainThread::Post([onResult = std::move(onResult), answer] {
        // Calling an empty std::function would throw, so a request without a callback is allowed.
        if (onResult) onResult(answer);
    });
}

}  // namespace toytrain::platform
