/*
 * Shows the update view on a small play screen, runs real updates on the simulated engine behind
 * it and checks the texts, pictures, sounds and panels. Loading the scene creates the view, whose
 * changed signal fills the lists of titles and previews. A test therefore opens the play screen
 * first, then calls UpdateTrain and runs frames until the completed or the failure panel shows.
 * Sounds are counted over the whole test, so they are compared with a count taken before the
 * update.
 */
#include "ui/contentupdate/TrainUpdateView.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioInitializer.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "localisation/InternationalizationManager.h"
#include "platform/FolderAssetReader.h"
#include "platform/HeadlessAudioOutput.h"
#include "testing/link/EngineConnection.h"
#include "toytrain/link/TavoManager.h"
#include "ui/navigation/TavoConnectivity.h"
#include "tests/toytrain/update/UpdateTestBed.h"
#include "ui/soundselection/ToyPictures.h"

using namespace toytrain;
using namespace toytrain::update;
using namespace toytrain::contentupdate;
using protocol::TavoCommandMessage;
using update::testing::UpdateTest;

namespace {
constexpr const char* PlayScreen = "PlayScreenWithUpdate";

/// The play screen's update view with its connectivity and the English texts, on a connected train.
class TrainUpdateViewTest : public UpdateTest {
protected:
    TrainUpdateViewTest()
    {
        link::TavoManager::Instance()->Wake();
        // The clip is silent, but its name lets the tests count how often the error sound was
        // played.
        harness.AudioOutput().clips = {platform::HeadlessAudioOutput::SilentClip("sound_error", 0.3f)};
        audio::AudioInitializer::InitializeAudio();
        // The scene is only registered here; the function builds it when a test loads it, and
        // until then view stays null.
        engine::SceneManager::RegisterScene(PlayScreen, [this](engine::Scene& scene) {
            scene.Add<localisation::InternationalizationManager>();
            scene.Add<navigation::TavoConnectivity>();
            view = scene.Add<TrainUpdateView>();
            view->Wake();
            QObject::connect(view, &TrainUpdateView::changed, [this] {
                const std::string title = view->title().toStdString();
                // The signal can come many times with the same title, for instance as the bar
                // moves. Only a title that differs from the last one is added.
                if (titles.empty() || titles.back() != title) titles.push_back(title);
                // An empty picture is left out, so clearing the preview at the end adds no entry.
                // The toy is recorded only together with a new picture, which keeps both lists the
                // same length and in the same order.
                if (!view->previewImage().isEmpty() &&
                    (previews.empty() || previews.back() != view->previewImage().toStdString())) {
                    previews.push_back(view->previewImage().toStdString());
                    previewToys.push_back(view->previewToy().toStdString());
                }
            });
        });
    }

    void OpenPlayScreen()
    {
        engine::SceneManager::LoadScene(PlayScreen);
        harness.RunFrames(2);
        // The tests compare with English texts, so the language must not depend on the machine
        // they run on.
        localisation::InternationalizationManager::SetLanguage("en");
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(view->visible());
    }

    // Either panel ends the wait, so callers still have to check which one it was. False means
    // that neither came in time.
    bool RunUntilAPanelShows(double seconds)
    {
        return harness.RunUntil([&] { return view->completedVisible() || view->failureVisible(); }, seconds);
    }

    // Counts from the start of the test. Take the value before an action and compare the
    // difference.
    int ErrorSounds() { return harness.AudioOutput().TimesPlayed("sound_error"); }

    bool PlayedPowerOn() const
    {
        const auto& played = engine->PlayedSounds();
        const auto powerOn = static_cast<std::uint8_t>(TavoCommandMessage::SoundID::PowerOn);
        return std::find(played.begin(), played.end(), powerOn) != played.end();
    }

    /// The failure panel shows with its button and the view closes by it.
    void ExpectFailurePanelThatCloses(int errorSoundsBefore)
    {
        // Works on an open failure panel and closes it at the end, so the same view can start
        // another update afterwards.
        EXPECT_TRUE(view->failureVisible());
        EXPECT_FALSE(view->completedVisible());
        EXPECT_EQ(view->title().toStdString(), "The update did not finish");
        EXPECT_NE(view->failureText().toStdString().find("parents' area"), std::string::npos);
        EXPECT_EQ(view->backButtonText().toStdString(), "Back");
        EXPECT_TRUE(view->buttonVisible());
        // Exactly one sound: both a silent panel and a doubled sound fail here.
        EXPECT_EQ(ErrorSounds() - errorSoundsBefore, 1);
        EXPECT_FALSE(PlayedPowerOn());
        view->confirm();
        EXPECT_FALSE(view->visible());
    }

    // The scene creates the view and the fixture only points to it.
    TrainUpdateView* view = nullptr;
    std::vector<std::string> titles;
    std::vector<std::string> previews;
    std::vector<std::string> previewToys;
};
}  // namespace

TEST_F(TrainUpdateViewTest, TheViewShowsEachSetThenTheCompletedPanelWhoseButtonClosesIt)
{
    OpenPlayScreen();
    view->UpdateTrain();
    EXPECT_TRUE(view->visible());
    EXPECT_TRUE(view->IsRunning());
    // No frame has run since UpdateTrain, so the first part is announced within the call itself.
    EXPECT_EQ(view->title().toStdString(), "Updating your train: part 1 of 5...");
    // Neither the back key nor the button end a running update.
    engine::Input::PressBackKey();
    harness.RunFrames(2);
    view->confirm();
    EXPECT_TRUE(view->visible());
    EXPECT_FALSE(view->buttonVisible());

    ASSERT_TRUE(RunUntilAPanelShows(200));
    EXPECT_TRUE(view->completedVisible());
    EXPECT_FALSE(view->failureVisible());
    EXPECT_EQ(view->title().toStdString(), "All done!");
    EXPECT_EQ(view->completedText().toStdString(), "Your train has its new sounds. Have fun playing!");
    EXPECT_DOUBLE_EQ(view->progress(), 1.0);
    // The preview is cleared on the completed panel; the recorded lists still hold what was shown
    // for each set.
    EXPECT_TRUE(view->previewImage().isEmpty());
    EXPECT_EQ(previews, (std::vector<std::string>{"depot", "blazeTunnel", "cascade", "turnpike", "moonlitStation"}));
    // Each set shows the icon of one of its toys.
    EXPECT_TRUE(view->previewToy().isEmpty());
    EXPECT_EQ(previewToys, (std::vector<std::string>{"DepotWorkShop", "BlazeActionTunnel", "CascadeTunnel", "WobbleTunnel",
                                                     "MoonlitStation"}));
    // The view gives the toy as text, so each name must parse as a sound target and have a
    // picture. A misspelt name would fail here.
    for (const std::string& toy : previewToys) {
        const auto target = common::TryParseEnum<protocol::TavoCommandMessage::SoundTarget>(toy);
        ASSERT_TRUE(target.has_value()) << toy;
        EXPECT_NO_THROW(soundselection::ToyPictures::NameOf(*target)) << toy;
    }
    const auto updating = [](const std::string& t) { return t.starts_with("Updating"); };
    // Repeated titles were dropped while recording, so five matches mean one title for each of the
    // five sets.
    EXPECT_EQ(std::count_if(titles.begin(), titles.end(), updating), 5);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Updating your train: part 5 of 5..."), titles.end());
    // The panel can show before the power-on command has reached the engine; these frames let it
    // arrive.
    harness.RunFrames(3);
    EXPECT_TRUE(PlayedPowerOn());
    EXPECT_EQ(ErrorSounds(), 0);

    // The same key that did nothing during the update closes the view now that it has ended.
    engine::Input::PressBackKey();
    harness.RunFrames(2);
    EXPECT_FALSE(view->visible());
}

TEST_F(TrainUpdateViewTest, WithoutAConnectedTrainTheFailurePanelShowsAtOnce)
{
    OpenPlayScreen();
    link::TavoManager::Instance()->DisconnectFromTrainAndShutDownBluetooth();
    harness.RunFrames(2);
    // Counted after the disconnection and its two frames, so a sound caused by losing the train is
    // not taken for the panel's.
    const int errorSoundsBefore = ErrorSounds();
    view->UpdateTrain();
    EXPECT_TRUE(view->visible());
    // Checked without running a frame: the call itself already ends in failure.
    EXPECT_FALSE(view->IsRunning());
    ExpectFailurePanelThatCloses(errorSoundsBefore);
}

TEST_F(TrainUpdateViewTest, TheLinkDroppingOrTheAppPausingMidUpdateShowsTheFailurePanel)
{
    const struct {
        const char* name;
        std::function<void()> interrupt;
    } cases[] = {
        {"link dropped", [this] { engine->faults.dropLinkAfterWrites = 0; }},
        {"app paused", [] { engine::Engine::SetApplicationPaused(true); }},
    };
    const auto paused = [&](const char* name) { return std::string(name) == "app paused"; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case finds the train connected and opens the screen. It leaves the train
        // disconnected, so the second case connects again and goes on with the same screen and
        // view.
        if (!train->IsConnected()) {
            // A resume connects again.
            engine::Engine::SetApplicationPaused(false);
            // The link fault must go before connecting, or it would still be set for the new
            // connection.
            engine->faults = {};
            // The helper returns the train it connected, and the fixture has to hold that one for
            // the checks below.
            ASSERT_NO_THROW(train = link::testing::EngineConnection::AwaitConnected(harness, link::testing::ConnectThrough::Manager,
                                                                        link::testing::EngineConnection::ReconnectsWithinSeconds));
            // The update starts only after the new connection has been probed, as in the fixture's
            // own set-up.
            ASSERT_NO_THROW(link::testing::EngineConnection::AwaitProbe(harness, train));
        } else {
            OpenPlayScreen();
        }
        const auto errorSoundsBefore = ErrorSounds();
        view->UpdateTrain();
        // Into the third file of the first set.
        harness.RunFor(6.0);
        // Makes sure the interruption hits a running update and not one that has already ended.
        ASSERT_TRUE(view->IsRunning());
        c.interrupt();
        // One second is enough only if the view notices the interruption itself and does not wait
        // for an upload to time out.
        ASSERT_TRUE(RunUntilAPanelShows(1.0));
        EXPECT_FALSE(train->IsConnected());
        if (paused(c.name)) {
            // Nothing is heard while the app is away; the panel sounds when it is back.
            EXPECT_EQ(ErrorSounds() - errorSoundsBefore, 0);
            engine::Engine::SetApplicationPaused(false);
        }
        harness.RunFrames(2);
        // The connectivity's dialog sounds for a dropped link, the panel for the pause; once each.
        EXPECT_EQ(ErrorSounds() - errorSoundsBefore, 1);
        EXPECT_TRUE(view->failureVisible());
        EXPECT_FALSE(view->completedVisible());
        EXPECT_FALSE(PlayedPowerOn());
        // Sounds must not become available for a toy when the update was cut short.
        EXPECT_FALSE(train->HasSoundsFor(TavoCommandMessage::SoundTarget::CascadeBridge));
        view->confirm();
        EXPECT_FALSE(view->visible());
    }
}

TEST_F(TrainUpdateViewTest, AnotherCallWhileTheUpdateRunsChangesNothing)
{
    OpenPlayScreen();
    view->UpdateTrain();
    harness.RunFor(3.0);
    const double progress = view->progress();
    view->UpdateTrain();
    // No frame runs between the two readings, so any difference could come only from the second
    // call. An update started afresh would set the bar back.
    EXPECT_DOUBLE_EQ(view->progress(), progress);
    ASSERT_TRUE(RunUntilAPanelShows(200));
    EXPECT_TRUE(view->completedVisible());
    // The first update still runs to its end and stores all 14 * 6 = 84 programs.
    EXPECT_EQ(engine->Programs().size(), 14u * 6u);
}

TEST_F(TrainUpdateViewTest, AnErrorInsideTheUpdateEndsOnTheFailurePanelWhoseButtonAndBackKeyClose)
{
    // A copy of the shipped update files with a folder in place of the second set's first file.
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("toytrain_update_view_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(std::filesystem::path(engine::testing::Harness::DefaultAssetFolder()) / "EngineUpdates",
                          folder / "EngineUpdates", std::filesystem::copy_options::recursive);
    // The first set is left intact, so this error comes in the middle of an update that has
    // already stored files.
    const auto& file = FileAt(1, 0);
    std::filesystem::remove(folder / file.AssetPath());
    std::filesystem::create_directory(folder / file.AssetPath());

    /// Fails with an error that is no standard exception, as a platform's reader might.
    struct FailingAssets : platform::IAssetReader {
        // An int does not derive from std::exception, so a handler for standard exceptions alone
        // would let it through and the panel would not show.
        std::optional<common::Bytes> Read(const std::string&) const override { throw 42; }
        bool Exists(const std::string&) const override { return true; }
    };
    const struct {
        const char* name;
        std::shared_ptr<platform::IAssetReader> assets;
        bool closeByBackKey;
    } cases[] = {
        {"a folder in a file's place", std::make_shared<platform::FolderAssetReader>(folder.string()), false},
        {"a reader that fails with an error of its own", std::make_shared<FailingAssets>(), true},
    };
    OpenPlayScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The assets are exchanged after the screen has opened and before the update starts, so
        // only the update meets the failing reader.
        platform::Services::SetAssets(c.assets);
        const int errorSoundsBefore = ErrorSounds();
        view->UpdateTrain();
        ASSERT_TRUE(RunUntilAPanelShows(60));
        EXPECT_FALSE(view->IsRunning());
        // The panel is checked here directly because the helper closes it with the button, and
        // this case has to close it with the back key.
        if (c.closeByBackKey) {
            EXPECT_TRUE(view->failureVisible());
            EXPECT_TRUE(view->buttonVisible());
            EXPECT_EQ(ErrorSounds() - errorSoundsBefore, 1);
            engine::Input::PressBackKey();
            harness.RunFrames(2);
            EXPECT_FALSE(view->visible());
        } else {
            ExpectFailurePanelThatCloses(errorSoundsBefore);
        }
    }
    // Removed after the loop, since the first case reads from the folder while its update runs.
    std::filesystem::remove_all(folder);
}
