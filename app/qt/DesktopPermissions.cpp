/*
 * Answers a permission request through the main-thread queue, so that onResult does not run inside
 * Request itself.
 */
#include "app/qt/DesktopPermissions.h"

#include "engine/MainThread.h"

namespace toytrain::app {

void DesktopPermissions::Request(const std::string&, std::function<void(platform::PermissionResult)> onResult)
{
    if (!onResult) return;
    engine::MainThread::Post([onResult = std::move(onResult)] { onResult(platform::PermissionResult::Granted); });
}

}  // namespace toytrain::app
