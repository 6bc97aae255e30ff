#pragma once

#include <mutex>
#include <string>

#include "common/Log.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/StaticResets.h"
#include "engine/TypeName.h"

namespace toytrain::engine {

/// A component of which one instance serves the whole run.
///
/// `Instance()` returns the cached instance, else the first live T in the loaded scenes, else a
/// new T named "<type> (Singleton)" in the persistent scene. Once the app is quitting or the
/// instance was destroyed it logs a warning and returns null.
template <typename T>
class Singleton : public Component {
public:
    static T* Instance()
    {
        std::lock_guard lock(_lock);
        static const bool resetRegistered = (RegisterReset(), true);
        (void)resetRegistered;
        if (_destroyed || Engine::IsQuitting()) {
            common::Log::Warning("[Singleton] Instance '{0}' already destroyed. Returning null.", TypeName());
            return nullptr;
        }
        if (!_instance) _instance = SceneManager::FindObjectOfType<T>();
        if (!_instance) {
            _instance = SceneManager::PersistentScene().template Add<T>();
            _instance->SetName(TypeName() + " (Singleton)");
        }
        return _instance;
    }

    static std::string TypeName() { return UnqualifiedTypeName(typeid(T)); }

    void OnDestroy() override
    {
        std::lock_guard lock(_lock);
        if (_instance == this) {
            _destroyed = true;
            _instance = nullptr;
        }
    }

private:
    static void RegisterReset()
    {
        StaticResets::Register(&_instance, [] {
            _instance = nullptr;
            _destroyed = false;
        });
    }

    static inline std::recursive_mutex _lock;
    static inline T* _instance = nullptr;
    static inline bool _destroyed = false;
};

}  // namespace toytrain::engine
