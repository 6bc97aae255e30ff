/*
 * Keeps the scene factories, the loaded scenes and one persistent scene in a single static state.
 * Load and unload requests queue as closures until ApplyPendingRequests runs them in the order
 * made. A load builds a scene through its factory, wakes its components and then raises
 * SceneLoaded; a Single load first unloads the loaded scenes but leaves the persistent one.
 * Lookups by name or index cover loaded scenes only, while the component walk includes the
 * persistent scene.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <unordered_set>

#include "common/Log.h"

namespace toytrain::engine {

using common::Log;

common::Event<Scene&> SceneManager::SceneLoaded;
common::Event<const std::string&> SceneManager::SceneUnloaded;

namespace {
struct SceneState {
    std::map<std::string, SceneFactory> factories;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> persistent;
    std::vector<std::function<void()>> pending;
    // Starts at 1 because the persistent scene has handle 0.
    int nextHandle = 1;
};

SceneState& State()
{
    static SceneState state;
    return state;
}
}  // namespace

std::span<const common::EnumName<LoadSceneMode>> NameTable(LoadSceneMode)
{
    using E = LoadSceneMode;
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Single),
        TOYTRAIN_NAMED(Additive),
    };
    return entries;
}

void SceneManager::RegisterScene(const std::string& name, SceneFactory factory)
{
    State().factories[name] = std::move(factory);
}

bool SceneManager::IsRegistered(const std::string& name) { return State().factories.contains(name); }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode)
{
    // Captures a copy of the name, as the caller's string may be gone when this runs. An
    // unregistered name is noticed only then.
    State().pending.push_back([name, mode] { Load(name, mode); });
}

void SceneManager::UnloadScene(const std::string& name)
{
    State().pending.push_back([name] { Unload(name); });
}

bool SceneManager::IsLoaded(const std::string& name) { return GetSceneByName(name) != nullptr; }

int SceneManager::SceneCount() { return static_cast<int>(State().loaded.size()); }

Scene* SceneManager::GetSceneAt(int index)
{
    auto& loaded = State().loaded;
    if (index < 0 || index >= static_cast<int>(loaded.size())) return nullptr;
    return loaded[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name)
{
    // Additive loads can repeat a name; the earliest loaded match wins, as it does in Unload.
    for (auto& scene : State().loaded) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

Scene& SceneManager::PersistentScene()
{
    auto& state = State();
    if (!state.persistent) state.persistent = std::make_unique<Scene>(PersistentSceneName, 0);
    return *state.persistent;
}

void SceneManager::DontDestroyOnLoad(Component* component)
{
    Scene* from = component ? component->GetScene() : nullptr;
    Scene& persistent = PersistentScene();
    if (!from || from == &persistent) return;
    auto owned = from->Release(component);
    // Adopt points the component at its new scene; one that is already awake is not woken again.
    if (owned) persistent.Adopt(std::move(owned));
}

void SceneManager::ForEachScene(const std::function<void(Scene&)>& visit)
{
    auto& state = State();
    if (state.persistent) visit(*state.persistent);
    for (std::size_t i = 0; i < state.loaded.size(); ++i) visit(*state.loaded[i]);
}

void SceneManager::ForEachLiveComponent(const std::function<bool(Component&)>& visit)
{
    // A visit may move a component into the persistent scene or add components. Walking the
    // scenes' lists while they change would skip or repeat entries, so walk what is there now,
    // then whatever appeared meanwhile. Components are freed only between frames, so the
    // pointers stay valid for the whole walk.
    std::unordered_set<const Component*> visited;
    // With A and B present and A's visit adding C, the first round visits A and B, the second C,
    // and the third finds nothing and ends.
    for (;;) {
        std::vector<Component*> unvisited;
        ForEachScene([&](Scene& scene) {
            for (const auto& component : scene.Components()) {
                if (!visited.contains(component.get())) unvisited.push_back(component.get());
            }
        });
        if (unvisited.empty()) return;
        for (Component* component : unvisited) {
            visited.insert(component);
            // Checked at the component's turn, so one destroyed by an earlier visit in the same
            // round is skipped.
            if (component->IsAlive() && visit(*component)) return;
        }
    }
}

void SceneManager::ApplyPendingRequests()
{
    // Taken out first: a request made while these run, such as from a SceneLoaded handler, goes
    // into the emptied list and waits for the next call.
    auto requests = std::move(State().pending);
    State().pending.clear();
    for (auto& request : requests) request();
}

void SceneManager::Load(const std::string& name, LoadSceneMode mode)
{
    auto& state = State();
    auto factory = state.factories.find(name);
    // Checked before any unloading, so a Single load of an unknown name leaves the current scenes
    // in place.
    if (factory == state.factories.end()) {
        Log::Error("Scene '{0}' couldn't be loaded because it has not been registered.", name);
        return;
    }
    if (mode == LoadSceneMode::Single) {
        while (!state.loaded.empty()) Unload(state.loaded.front()->Name());
    }
    auto scene = std::make_unique<Scene>(name, state.nextHandle++);
    Scene& built = *scene;
    // Listed before it is built, so the factory and Awake hooks can already find the scene by
    // name.
    state.loaded.push_back(std::move(scene));
    built.SetBuilding(true);
    factory->second(built);
    built.SetBuilding(false);
    built.WakeAll();
    SceneLoaded.Invoke(built);
}

// Takes the name by value: Load passes the scene's own string, which dies with the scene, yet
// SceneUnloaded still needs it.
void SceneManager::Unload(std::string name)
{
    auto& loaded = State().loaded;
    auto found = std::find_if(loaded.begin(), loaded.end(), [&](const auto& s) { return s->Name() == name; });
    if (found == loaded.end()) return;
    std::unique_ptr<Scene> scene = std::move(*found);
    // Off the list before the destroy hooks run, so lookups made in them no longer return this
    // scene.
    loaded.erase(found);
    scene->DestroyAll();
    scene.reset();
    SceneUnloaded.Invoke(name);
}

void SceneManager::RemoveDestroyedComponents()
{
    ForEachScene([](Scene& scene) { scene.RemoveDestroyed(); });
}

void SceneManager::Reset()
{
    auto& state = State();
    state.pending.clear();
    // Destroys the newest scene first, through its destructor, without raising SceneUnloaded.
    while (!state.loaded.empty()) {
        auto scene = std::move(state.loaded.back());
        state.loaded.pop_back();
        scene.reset();
    }
    state.persistent.reset();
    state.factories.clear();
    state.nextHandle = 1;
    SceneLoaded.Clear();
    SceneUnloaded.Clear();
}

}  // namespace toytrain::engine
