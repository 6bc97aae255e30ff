/*
 * Joins generation name and file name into the asset path, folder first.
 */
#include "toytrain/update/TrainUpdateAudioFile.h"

#include <fmt/format.h>

namespace toytrain::update {

std::string TrainUpdateAudioFile::AssetPath() const
{
    return fmt::format("EngineUpdates/{0}/nuo/{1}.nuo", ToString(_generation), _name);
}

}  // namespace toytrain::update
