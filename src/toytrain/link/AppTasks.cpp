#include "toytrain/link/AppTasks.h"

#include "common/Log.h"
#include "engine/AsyncManager.h"

namespace toytrain::link {

namespace {
// The app-wide manager, or null (with the warning) once the app is quitting.
engine::AsyncManager* Manager()
{
    auto* manager = engine::AsyncManager::Instance();
    if (!manager) common::Log::Warning("Dropped a link task: the app-wide task runner is gone.");
    return manager;
}
}  // namespace

engine::TaskHandle AppTasks::Start(engine::Task task)
{
    auto* manager = Manager();
    return manager ? manager->StartTask(std::move(task)) : engine::TaskHandle{};
}

engine::TaskHandle AppTasks::WaitOneFrameThen(std::function<void()> action)
{
    auto* manager = Manager();
    return manager ? manager->WaitOneFrameThen(std::move(action)) : engine::TaskHandle{};
}

}  // namespace toytrain::link
