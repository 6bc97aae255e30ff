#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/IPermissions.h"

namespace toytrain::platform {

/// Permissions that are granted or not by field; a request is answered in the next frame with
/// the next scripted answer (or Granted/Denied from the granted set when none is scripted).
class HeadlessPermissions : public IPermissions {
public:
    std::map<std::string, bool> granted;
    /// Answers for the next requests, per permission, in order.
    std::map<std::string, std::deque<PermissionResult>> scriptedAnswers;
    /// When false, requests are never answered.
    bool answerRequests = true;
    std::vector<std::string> requested;

    bool IsGranted(const std::string& permission) const override;
    void Request(const std::string& permission, std::function<void(PermissionResult)> onResult) override;
};

}  // namespace toytrain::platform
