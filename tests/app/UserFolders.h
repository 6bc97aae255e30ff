#pragma once

#include <map>
#include <optional>

#include <QByteArray>
#include <QTemporaryDir>

namespace toytrain::app {

/// HOME and the XDG base folders pointed into a temporary folder while it lives, as a fresh
/// user's; the earlier values come back after. `xdg` false leaves the XDG variables unset.
class UserFolders {
public:
    explicit UserFolders(bool xdg = true)
    {
        Set("HOME", root.filePath("home"));
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
            if (xdg) {
                Set(name, root.filePath(QByteArray(name).toLower()));
            } else {
                Set(name, std::nullopt);
            }
        }
    }
    ~UserFolders()
    {
        for (const auto& [name, value] : _earlier) {
            if (value) {
                qputenv(name.constData(), *value);
            } else {
                qunsetenv(name.constData());
            }
        }
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    /// The temporary folder: `home/`, `xdg_config_home/`, `xdg_state_home/`, ...
    QTemporaryDir root;

private:
    void Set(const char* name, const std::optional<QString>& value)
    {
        _earlier.emplace(QByteArray(name), qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value) {
            qputenv(name, value->toUtf8());
        } else {
            qunsetenv(name);
        }
    }
    std::map<QByteArray, std::optional<QByteArray>> _earlier;
};

}  // namespace toytrain::app
