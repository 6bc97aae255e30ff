#pragma once

#include <string>

namespace toytrain::content {

/// One sound file of the content update: its folder, the engine slot it goes to, its name.
struct UpdateSoundFile {
    std::string generation;
    int soundId;
    std::string name;

    /// "EngineUpdates/<generation>/nuo/<name>.nuo", relative to the asset folder.
    std::string AssetPath() const { return "EngineUpdates/" + generation + "/nuo/" + name + ".nuo"; }
};

}  // namespace toytrain::content
