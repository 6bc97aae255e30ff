#include "engine/AppTasks.h"

#include "common/Log.h"
#include "engine/AsyncManager.h"

namespace toytrain::engine {

namespace {
// The app-wide manager, or null (with the warning) once the app is quitting.
AsyncManager* Manager()
{
    auto* manager = AsyncManager::Instance();
    if (!manager) common::Log::Warning("Dropped a task: the app-wide task runner is gone.");
    return manager;
}
}  // namespace

TaskHandle AppTasks::Start(Task task)
{
    auto* manager = Manager();
    return manager ? manager->StartTask(std::move(task)) : TaskHandle{};
}

}  // namespace toytrain::engine
