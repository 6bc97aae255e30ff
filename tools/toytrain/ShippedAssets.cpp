/*
 * Locates the asset folder from the running program's location and the build tree's path.
 */
#include "tools/toytrain/ShippedAssets.h"

#include "platform/AssetFolder.h"

namespace toytrain::tool {

std::filesystem::path ShippedAssets()
{
    return platform::AssetFolder::Find(platform::AssetFolder::RunningProgram(), TOYTRAIN_BUILD_TREE_ASSET_DIR);
}

}  // namespace toytrain::tool
