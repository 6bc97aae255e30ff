#pragma once

#include <string>

namespace toytrain::platform {

/// Persistent key-value preferences (integers and texts under text keys).
///
/// Threads: no callbacks; the app makes every call on the main thread (the one that runs
/// `engine::Engine::Tick`). A value written is read back at once; when the backend persists
/// it (possibly on its own thread) is its own affair.
class IPreferencesStore {
public:
    virtual ~IPreferencesStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

}  // namespace toytrain::platform
