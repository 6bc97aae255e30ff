/*
 * Keeps integer and text preferences in an INI file through QSettings, by default in the user's
 * configuration folder. Reads fall back to the caller's default when nothing usable is stored.
 */
#include "app/qt/QtPreferencesStore.h"

#include <QStandardPaths>

namespace toytrain::app {

namespace {
QString KeyOf(const std::string& key) { return QString::fromStdString(key); }
}  // namespace

QString QtPreferencesStore::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/toytrain/toytrain.ini";
}

QtPreferencesStore::QtPreferencesStore() : QtPreferencesStore(DefaultPath()) {}

QtPreferencesStore::QtPreferencesStore(const QString& iniPath) : _settings(iniPath, QSettings::IniFormat) {}

bool QtPreferencesStore::HasKey(const std::string& key) const { return _settings.contains(KeyOf(key)); }

// A value stored as text that does not read as a number gives the default, as a missing key.
int QtPreferencesStore::GetInt(const std::string& key, int defaultValue) const
{
    // The flag is needed because a failed conversion also returns 0, which would look like a
    // stored 0.
    bool isNumber = false;
    const int value = _settings.value(KeyOf(key)).toInt(&isNumber);
    return isNumber ? value : defaultValue;
}

void QtPreferencesStore::SetInt(const std::string& key, int value) { _settings.setValue(KeyOf(key), value); }

std::string QtPreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    const QVariant value = _settings.value(KeyOf(key));
    // Only a missing key gives the default: a stored empty text is returned as it is, and a number
    // saved as 5 reads as "5".
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

void QtPreferencesStore::SetString(const std::string& key, const std::string& value)
{
    _settings.setValue(KeyOf(key), QString::fromStdString(value));
}

}  // namespace toytrain::app
