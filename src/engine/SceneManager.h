#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/EnumNames.h"
#include "common/Event.h"
#include "engine/Scene.h"

namespace toytrain::engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

TOYTRAIN_ENUM_NAMES(LoadSceneMode, "LoadSceneMode");

/// Builds a scene's components and wires their fields, as a scene file would.
using SceneFactory = std::function<void(Scene&)>;

/// Loads and unloads scenes by name. Requests take effect in the next frame.
class SceneManager {
public:
    static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

    static void RegisterScene(const std::string& name, SceneFactory factory);
    static bool IsRegistered(const std::string& name);

    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(const std::string& name);

    /// True while a scene of that name is loaded (an unload requested this frame still counts).
    static bool IsLoaded(const std::string& name);
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(const std::string& name);

    /// The scene that outlives every load; created on first use.
    static Scene& PersistentScene();
    static void DontDestroyOnLoad(Component* component);

    /// The first live component of type T: the persistent scene first, then scenes in load order.
    template <typename T>
    static T* FindObjectOfType()
    {
        T* found = nullptr;
        ForEachLiveComponent([&](Component& c) {
            if (!found) found = dynamic_cast<T*>(&c);
            return found != nullptr;
        });
        return found;
    }

    template <typename T>
    static std::vector<T*> FindObjectsOfType()
    {
        std::vector<T*> found;
        ForEachLiveComponent([&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) found.push_back(t);
            return false;
        });
        return found;
    }

    /// Raised after a scene's components woke, and after a scene's components were destroyed.
    static common::Event<Scene&> SceneLoaded;
    static common::Event<const std::string&> SceneUnloaded;

    /// Visits the persistent scene, then the loaded scenes in load order; stops when visit
    /// returns true. Each live component is visited once, also when a visit moves or adds
    /// components; those added during the walk come after the rest.
    static void ForEachLiveComponent(const std::function<bool(Component&)>& visit);
    static void ForEachScene(const std::function<void(Scene&)>& visit);

    /// Engine frame steps.
    static void ApplyPendingRequests();
    static void RemoveDestroyedComponents();
    static void Reset();

private:
    struct Request {
        enum class Kind { Load, Unload } kind;
        std::string name;
        LoadSceneMode mode;
    };

    static void Load(const std::string& name, LoadSceneMode mode);
    static void Unload(std::string name);
};

}  // namespace toytrain::engine
