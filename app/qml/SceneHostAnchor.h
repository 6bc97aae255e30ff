#pragma once

#include "common/WeakSelf.h"
#include "engine/Component.h"

namespace toytrain::app {

class SceneHost;

/// Put into every scene the host shows: its destruction starts before any component of the
/// scene is deleted, which is the moment the scene's QML must go.
class SceneHostAnchor : public engine::Component {
public:
    SceneHostAnchor(common::WeakSelf<SceneHost>::Weak host, int sceneHandle)
        : _host(std::move(host)), _sceneHandle(sceneHandle)
    {
    }

    void OnDestroy() override;

private:
    common::WeakSelf<SceneHost>::Weak _host;
    int _sceneHandle;
};

}  // namespace toytrain::app
