/*
 * Drops the scene from its host on destruction, if the host still exists.
 */
#include "app/SceneHostAnchor.h"

#include "app/SceneHost.h"

namespace toytrain::app {

void SceneHostAnchor::OnDestroy()
{
    if (auto* host = _host.Lock()) host->Drop(_sceneHandle);
}

}  // namespace toytrain::app
