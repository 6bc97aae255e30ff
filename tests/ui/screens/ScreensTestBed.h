#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QString>

#include "audio/AudioInitializer.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "localisation/InternationalizationManager.h"
#include "platform/FolderAssetReader.h"
#include "platform/HeadlessAudioOutput.h"
#include "tests/toytrain/link/ConnectionStackTestBed.h"
#include "tests/ui/navigation/LoadedScenes.h"
#include "ui/navigation/Navigator.h"
#include "ui/navigation/PendingTrainAction.h"
#include "ui/screens/AppScenes.h"

namespace toytrain::screens::testing {

/// The app's scenes as the app registers them, over the headless platform with a virtual radio
/// and the shipped translation table: tests press what the user presses and step frames.
class ScreensTest : public link::testing::ConnectionStackTest {
protected:
    using Scene = navigation::Scene;

    ScreensTest()
    {
        harness.AudioOutput().clips = {platform::HeadlessAudioOutput::SilentClip("sound_error", 0.3f),
                                       platform::HeadlessAudioOutput::SilentClip("sound_tap", 0.1f),
                                       platform::HeadlessAudioOutput::SilentClip(AppScenes::MenuMusicClipName, 5.0f),
                                       platform::HeadlessAudioOutput::SilentClip(AppScenes::TrainConnectedAudioClipName, 0.5f),
                                       platform::HeadlessAudioOutput::SilentClip(AppScenes::ZoomToExpertAudioClipName, 0.3f),
                                       platform::HeadlessAudioOutput::SilentClip(AppScenes::ZoomToSoundSkinAudioClipName, 0.3f),
                                       platform::HeadlessAudioOutput::SilentClip(AppScenes::ShowRemoteControlAudioClipName, 0.3f),
                                       platform::HeadlessAudioOutput::SilentClip(AppScenes::HideRemoteControlAudioClipName, 0.3f),
                                       platform::HeadlessAudioOutput::SilentClip(AppScenes::TutorialNextAudioClipName, 0.1f)};
        audio::AudioInitializer::InitializeAudio();
        engine::SceneManager::PersistentScene().Add<localisation::InternationalizationManager>();
        AppScenes::RegisterAll();
    }

    /// Loads the scene alone and runs the frame that builds and starts it.
    void Open(Scene scene)
    {
        navigator.LoadScene(scene);
        harness.RunFrames(1);
    }

    /// Adds the scene over the loaded ones and runs the frame that builds it.
    void Add(Scene scene)
    {
        navigator.AddScene(scene);
        harness.RunFrames(1);
    }

    void PressBackKey()
    {
        engine::Input::PressBackKey();
        harness.RunFrames(1);
    }

    bool IsLoaded(Scene scene) const { return navigator.IsSceneLoaded(scene); }

    /// The only loaded scenes, in load order.
    static std::vector<std::string> LoadedScenes()
    {
        std::vector<std::string> names;
        for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) names.push_back(engine::SceneManager::GetSceneAt(i)->Name());
        return names;
    }

    template <typename T>
    static T* Find()
    {
        return engine::SceneManager::FindObjectOfType<T>();
    }

    /// How often the short sound of that clip was played so far.
    int Played(const std::string& clipName) { return harness.AudioOutput().TimesPlayed(clipName); }

    /// The text of a catalogue key in the language in use, as a view gets it.
    static QString Text(const std::string& text) { return QString::fromStdString(text); }

    navigation::Navigator navigator;
};

}  // namespace toytrain::screens::testing
