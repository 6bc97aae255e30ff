/*
 * Removes the scene's row on destruction, provided the host still lives.
 */
#include "app/qml/SceneHostAnchor.h"

#include "app/qml/SceneHost.h"

namespace toytrain::app {

void SceneHostAnchor::OnDestroy()
{
    if (auto* host = _host.Lock()) host->Drop(_sceneHandle);
}

}  // namespace toytrain::app
