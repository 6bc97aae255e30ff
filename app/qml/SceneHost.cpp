/*
 * Presents loaded engine scenes as rows of a list model. The SceneLoaded event appends a row
 * holding the scene's QML address and objects, then puts an anchor into the scene, which calls
 * Drop when the scene is destroyed. The scene's handle ties the two together, because row indexes
 * shift when an earlier scene goes.
 */
#include "app/qml/SceneHost.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QQmlFile>

#include "app/qml/SceneHostAnchor.h"
#include "common/Log.h"
#include "engine/SceneManager.h"

namespace toytrain::app {

using engine::SceneManager;

SceneHost::SceneHost(DisplayMetrics* metrics, QObject* parent) : QAbstractListModel(parent), _metrics(metrics)
{
    // Explicit C++ ownership keeps the QML engine's garbage collector from deleting the object.
    QQmlEngine::setObjectOwnership(_metrics, QQmlEngine::CppOwnership);
    SceneManager::SceneLoaded.Add(this, &SceneHost::OnSceneLoaded);
}

SceneHost::~SceneHost()
{
    // Anchors can outlive the host; once the weak self has ended, their Lock gives null and they
    // skip Drop.
    _self.End();
    SceneManager::SceneLoaded.Remove(this, &SceneHost::OnSceneLoaded);
}

int SceneHost::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children, so a valid parent must report zero rows.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant SceneHost::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case SceneNameRole: return row.name;
    case SceneUrlRole: return row.url;
    case ScenePropertiesRole: return row.properties;
    default: return {};
    }
}

QHash<int, QByteArray> SceneHost::roleNames() const
{
    return {{SceneNameRole, "sceneName"}, {SceneUrlRole, "sceneUrl"}, {ScenePropertiesRole, "sceneProperties"}};
}

void SceneHost::OnSceneLoaded(engine::Scene& scene)
{
    const int row = rowCount();
    // The new row's index is the old count: with two rows it is 2. The vector may change only
    // between the begin and end calls, or views fall out of step.
    beginInsertRows(QModelIndex(), row, row);
    _rows.push_back({scene.Handle(), QString::fromStdString(scene.Name()), UrlOf(scene.Name()), PropertiesOf(scene)});
    endInsertRows();
    scene.Add<SceneHostAnchor>(_self.Get(), scene.Handle());
}

QUrl SceneHost::UrlOf(const std::string& sceneName)
{
    const QUrl url(QString::fromLatin1(SceneFolder) + QString::fromStdString(sceneName) + ".qml");
    // QFile does not understand "qrc:" addresses, so the address is first turned into a ":/"
    // resource path.
    if (QFile::exists(QQmlFile::urlToLocalFileOrQrc(url))) return url;
    if (_missingReported.insert(sceneName).second) {
        common::Log::Error("The scene {0} has no look: {1} is missing.", sceneName, url.toString().toStdString());
    }
    return {};
}

QVariantMap SceneHost::PropertiesOf(const engine::Scene& scene) const
{
    QVariantMap properties{{"metrics", QVariant::fromValue(_metrics)}};
    for (const auto& component : scene.Components()) {
        auto* object = dynamic_cast<QObject*>(component.get());
        // Two components with the same objectName share one key and the later one wins; one named
        // "metrics" would replace the display metrics.
        if (!object || object->objectName().isEmpty()) continue;
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        properties.insert(object->objectName(), QVariant::fromValue(object));
    }
    return properties;
}

// Views may delete a removed row's items later; flushing those deletions makes the QML go now,
// while the scene's components still live.
void SceneHost::Drop(int sceneHandle)
{
    const auto found = std::find_if(_rows.begin(), _rows.end(), [&](const Row& r) { return r.handle == sceneHandle; });
    if (found == _rows.end()) return;
    const int row = static_cast<int>(found - _rows.begin());
    beginRemoveRows(QModelIndex(), row, row);
    _rows.erase(found);
    endRemoveRows();
    // This must follow endRemoveRows, which prompts views to schedule the deletions. The null
    // receiver flushes pending deletions of other objects in this thread too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace toytrain::app
