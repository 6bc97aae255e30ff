#include "toytrain/link/AppTasks.h"

#include "common/Log.h"
#include "engine/AsyncManager.h"

namespace toytrain::link {

engine::TaskHandle AppTasks::Start(engine::Task task)
{
    auto* manager = engine::AsyncManager::Instance();
    if (!manager) {
        common::Log::Warning("Dropped a link task: the app-wide task runner is gone.");
        return {};
    }
    return manager->StartTask(std::move(task));
}

engine::TaskHandle AppTasks::WaitOneFrameThen(std::function<void()> action)
{
    auto* manager = engine::AsyncManager::Instance();
    if (!manager) {
        common::Log::Warning("Dropped a link task: the app-wide task runner is gone.");
        return {};
    }
    return manager->WaitOneFrameThen(std::move(action));
}

}  // namespace toytrain::link
