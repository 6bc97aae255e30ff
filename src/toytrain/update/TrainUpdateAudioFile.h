#pragma once

#include <string>

#include "toytrain/protocol/TavoCommandMessage.h"
#include "toytrain/update/EngineUpdateGeneration.h"

namespace toytrain::update {

/// One shipped sound file of the content update and the engine slot it is written into.
class TrainUpdateAudioFile {
public:
    TrainUpdateAudioFile(EngineUpdateGeneration generation, protocol::TavoCommandMessage::SoundID soundID,
                         std::string name)
        : _generation(generation), _soundID(soundID), _name(std::move(name))
    {
    }

    EngineUpdateGeneration Generation() const { return _generation; }
    protocol::TavoCommandMessage::SoundID SoundID() const { return _soundID; }
    /// The file name without folder and extension.
    const std::string& Name() const { return _name; }

    /// Where the file lies among the app's read-only assets: "EngineUpdates/<generation>/nuo/<name>.nuo".
    std::string AssetPath() const;

private:
    EngineUpdateGeneration _generation;
    protocol::TavoCommandMessage::SoundID _soundID;
    std::string _name;
};

}  // namespace toytrain::update
