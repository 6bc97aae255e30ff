#pragma once

#include <QSettings>
#include <QString>

#include "platform/IPreferencesStore.h"

namespace toytrain::app {

/// Preferences in QSettings: the user's settings file, or an ini file given by path.
class QtPreferencesStore : public platform::IPreferencesStore {
public:
    /// The user's settings file: `$XDG_CONFIG_HOME/toytrain/toytrain.ini` (`~/.config` when unset).
    static QString DefaultPath();

    /// The app's settings in the user's settings file.
    QtPreferencesStore();
    /// Settings kept in the ini file at `iniPath`.
    explicit QtPreferencesStore(const QString& iniPath);

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;

private:
    QSettings _settings;
};

}  // namespace toytrain::app
