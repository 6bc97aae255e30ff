/*
 * Runs a frame as a fixed series of passes over static facades and live components. The clock
 * moves first because MainThread::BeginFrame copies it for the later delivery.
 */
#include "engine/Engine.h"

#include "engine/Input.h"
#include "engine/MainThread.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace toytrain::engine {

void Engine::Tick(double realDeltaSeconds)
{
    Time::Advance(realDeltaSeconds);
    MainThread::BeginFrame();
    SceneManager::ApplyPendingRequests();
    SceneManager::ForEachLiveComponent([](Component& c) {
        c.RunStart();
        return false;
    });
    Input::Deliver();
    MainThread::Deliver();
    SceneManager::ForEachLiveComponent([](Component& c) {
        // A component added after the Start pass, say by a posted callback, has not started, so
        // its first Update waits for the next frame.
        if (c.IsEnabled() && c._started) c.Update();
        return false;
    });
    SceneManager::ForEachLiveComponent([](Component& c) {
        c.Runner().Step();
        return false;
    });
    Tweens::Step(Time::deltaTime());
    SceneManager::RemoveDestroyedComponents();
}

void Engine::SetApplicationPaused(bool paused)
{
    SceneManager::ForEachLiveComponent([paused](Component& c) {
        c.OnApplicationPause(paused);
        return false;
    });
}

void Engine::Reset()
{
    SceneManager::Reset();
    Tweens::Reset();
    Input::Reset();
    MainThread::Reset();
    Time::Reset();
    // Cleared last, so a quit already begun still holds while the scenes' destroy hooks run.
    _quitting = false;
}

}  // namespace toytrain::engine
