#pragma once

#include <set>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/qml/DisplayMetrics.h"
#include "common/WeakSelf.h"
#include "engine/Scene.h"

namespace toytrain::app {

/// One row per loaded engine scene, in load order, for the window to show each scene's QML
/// stacked above the ones loaded before it.
///
/// Contract with each scene's QML:
/// - For a loaded scene named N (its engine name), the host loads `scenes/N.qml` of the
///   `ToyTrain` module. A scene without such a file shows nothing; the error is logged once.
/// - The file receives, as initial properties, every component of the scene that is a QObject
///   with a non-empty objectName, under that objectName (it declares
///   `required property <Type> <objectName>`), and the app-wide `metrics`
///   (`required property DisplayMetrics metrics`). Components added to the scene after it
///   loaded are not passed.
/// - The objects stay owned by C++. A scene's QML is destroyed before any of its components is:
///   the host drops the row when the scene's own destruction begins (the engine's unload event
///   comes only after the components are gone).
class SceneHost : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SceneHost is made by the app.")

public:
    enum Role { SceneNameRole = Qt::UserRole + 1, SceneUrlRole, ScenePropertiesRole };

    static constexpr const char* SceneFolder = "qrc:/qt/qml/ToyTrain/scenes/";

    explicit SceneHost(DisplayMetrics* metrics, QObject* parent = nullptr);
    ~SceneHost() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Removes the row of the scene with this handle (called as the scene's destruction begins).
    void Drop(int sceneHandle);

private:
    struct Row {
        int handle;
        QString name;
        QUrl url;
        QVariantMap properties;
    };

    void OnSceneLoaded(engine::Scene& scene);
    QUrl UrlOf(const std::string& sceneName);
    QVariantMap PropertiesOf(const engine::Scene& scene) const;

    DisplayMetrics* _metrics;
    std::vector<Row> _rows;
    std::set<std::string> _missingReported;
    common::WeakSelf<SceneHost> _self{this};
};

}  // namespace toytrain::app
