/*
 * Gives channels the output device picked at construction and turns WAV files into clips. The
 * constructor settles `_device` once, and a new channel gets a copy of it, empty when no device
 * was found. LoadClips resolves the path below the sound folder, lists the files there, then reads
 * and parses them one by one.
 */
#include "app/qt/QtAudioOutput.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <QMediaDevices>

#include "app/qt/QtAudioChannel.h"
#include "audio/effects/WaveFile.h"
#include "common/Log.h"
#include "platform/FolderAssetReader.h"

namespace toytrain::app {

using common::Log;

QtAudioOutput::QtAudioOutput(std::filesystem::path soundFolder) : _soundFolder(std::move(soundFolder))
{
    if (QMediaDevices::audioOutputs().isEmpty()) {
        Log::Warning("No sound output device was found: the app's sounds are not heard.");
    } else {
        _device = QMediaDevices::defaultAudioOutput();
    }
}

std::unique_ptr<platform::IAudioChannel> QtAudioOutput::CreateChannel(const std::string& name)
{
    return std::make_unique<QtAudioChannel>(name, _device);
}

namespace {

std::vector<std::filesystem::path> WaveFilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code forms end the walk with what was found so far, so a missing folder yields an
    // empty list.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".wav") files.push_back(it->path());
    }
    // A directory walk has no defined order; sorting makes the order of the clips repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<platform::AudioClipPtr> QtAudioOutput::LoadClips(const std::string& path)
{
    std::vector<platform::AudioClipPtr> clips;
    const platform::FolderAssetReader folder(_soundFolder);
    // An empty path means the whole sound folder and skips Resolve.
    const auto below = path.empty() ? std::optional(_soundFolder) : folder.Resolve(path);
    if (!below) {
        Log::Error("Sounds are not read from '{0}': the path leaves the sound folder.", path);
        return clips;
    }
    for (const auto& file : WaveFilesBelow(*below)) {
        const auto content = folder.Read(std::filesystem::relative(file, _soundFolder).string());
        // A file that fails to parse is logged and the loop goes on; content that could not be
        // read is handed to the parser as empty bytes.
        try {
            clips.push_back(effects::WaveFile::Read(content.value_or(common::Bytes{}), file.stem().string()));
        } catch (const std::exception& error) {
            Log::Error("The sound {0} cannot be read: {1}", file.string(), error.what());
        }
    }
    return clips;
}

}  // namespace toytrain::app
