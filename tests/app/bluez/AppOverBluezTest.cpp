#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QElapsedTimer>

#include "BluezStandIn.h"
#include "BluezTestBed.h"
#include "app/qt/QtBleCentral.h"
#include "audio/NativeBindingsNuvoton.h"
#include "engine/AppTasks.h"
#include "engine/Time.h"
#include "tests/ui/navigation/ConnectivityTestBed.h"
#include "toytrain/link/SoundUpload.h"
#include "toytrain/protocol/TavoMessageBuilder.h"
#include "toytrain/update/TrainUpdateRunner.h"
#include "toytrain/update/TrainUpdateTable.h"
#include "ui/remotecontrol/IDraggableLever.h"
#include "ui/remotecontrol/InGameCommunicator.h"

namespace toytrain::app::testing {
namespace {

using common::ConnectionState;
using link::UploadOutcome;
using navigation::Scene;
using protocol::TavoCommandMessage;
using protocol::TavoMessageBuilder;
using remotecontrol::LeverState;

/// A lever that takes the state it is given.
class TestLever : public engine::Component, public remotecontrol::IDraggableLever {
public:
    void SetState(LeverState state) override { _state = state; }
    // Ignores the duration and takes the end state at once, so CurrentState never reports a lever
    // in motion.
    void AnimateToState(LeverState state, float) override { _state = state; }
    LeverState CurrentState() const override { return _state; }
    bool Interactable() const override { return true; }

private:
    LeverState _state = LeverState::Neutral;
};

/// The take every recording test uses (8.5 s, 12 kHz mono); `seconds` of it, encoded as the
/// recording flow encodes it.
common::Bytes EncodedTake(double seconds)
{
    // A file that cannot be opened gives an empty wave, which then has no data tag and ends in the
    // empty result below.
    std::ifstream file(engine::testing::Harness::SourceFolder() + "/tests/audio/fixtures/voice_take.wav", std::ios::binary);
    const common::Bytes wave((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string tag = "data";
    auto data = std::search(wave.begin(), wave.end(), tag.begin(), tag.end());
    if (data == wave.end()) return {};
    // Skips the chunk's four-byte tag and its four-byte size, to stand on the first sample.
    data += 8;
    // Samples are 16 bits wide, so a second is 24000 bytes: 0.5 s gives 6000 samples, 12000 bytes.
    // The cast to a whole number of samples comes before the doubling, so no sample is cut in
    // half. Asking for more than the file holds gives what is there.
    const auto bytes = std::min<std::ptrdiff_t>(wave.end() - data, static_cast<std::ptrdiff_t>(seconds * 12000) * 2);
    return audio::NativeBindingsNuvoton::EncodeAudio(common::Bytes(data, data + bytes));
}

/// The app from its screens' connectivity down to the Qt central, over Qt Bluetooth's BlueZ
/// backend, against the stand-in bluetoothd and its simulated engine. The play screen also
/// holds the communicator that turns the engine's keys into lever states.
class AppOverBluez : public navigation::testing::ConnectivityTest {
protected:
    AppOverBluez()
    {
        // Members are initialised before the constructor's body, so central already exists here.
        // It is set before a test opens a screen, so that the app's connection goes through it.
        platform::Services::SetBle(central);
        Register(Scene::InGame, [this](engine::Scene& scene) {
            connectivity = scene.Add<navigation::TavoConnectivity>();
            communicator = scene.Add<remotecontrol::InGameCommunicator>();
            scene.Add<TestLever>();
            communicator->OnTrainKeyPressedEvent().Add(this, [this](LeverState s) { keyEvents.push_back(s); });
            connectivity->ConnectionStateChanged.Add(this, [this](navigation::TavoConnectivity*, ConnectionState state) {
                states.push_back(state);
                // Every state is recorded above, but only a connected train has messages to
                // subscribe to.
                if (state != ConnectionState::Connected) return;
                auto& received = link::TavoManager::ConnectedTrain().Get()->MessageReceived;
                // Connected can come more than once in a test. Removing the handler before adding
                // it keeps a single subscription on a train that is reused; two would report one
                // key press twice.
                received.Remove(communicator, &remotecontrol::InGameCommunicator::OnMessageReceived);
                received.Add(communicator, &remotecontrol::InGameCommunicator::OnMessageReceived);
            });
        });
    }

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(privateBluez->StartStandIn(error)) << error.toStdString();
    }

    void TearDown() override
    {
        central->DisconnectAll();
        privateBluez->StopStandIn();
    }

    bool Await(const std::function<bool()>& done, double realSeconds = 4.0, double speed = GameSpeedOverBluez)
    {
        return AwaitOverBluez(harness, done, realSeconds, speed);
    }

    bool AwaitState(ConnectionState state, double realSeconds = 4.0)
    {
        // Looks at the latest state alone, so a state that was already replaced by another does
        // not count, and one that already holds ends the wait at once.
        return Await([&] { return !states.empty() && states.back() == state; }, realSeconds);
    }

    /// Opens the screen and waits until it is connected and the engine's tags are probed.
    std::shared_ptr<link::Train> ConnectThrough(Scene screen)
    {
        OpenScreen(screen);
        EXPECT_TRUE(AwaitState(ConnectionState::Connected));
        // The expectation above records a failure without stopping, so a missing connection must
        // be caught before the train is used. Callers assert on the returned pointer. A train
        // whose probe did not end in time is still returned, with the failure recorded.
        if (!link::TavoManager::IsTrainConnected()) return nullptr;
        auto train = link::TavoManager::ConnectedTrain().Get();
        EXPECT_TRUE(Await([&] { return train->Initialized(); }));
        return train;
    }

    std::optional<UploadOutcome> Upload(link::Train& train, common::Bytes stream, double realSeconds = 6.0,
                                        double speed = GameSpeedOverBluez)
    {
        // Sends the stream as the recorded take and waits for the result. An upload that is still
        // open after realSeconds gives nullopt, which equals no UploadOutcome, so a caller's
        // comparison fails instead of passing by accident.
        auto upload = train.SendAudio(TavoCommandMessage::SoundID::TrainRecord, std::move(stream), nullptr, nullptr,
                                      nullptr, {});
        auto outcome = std::make_shared<link::SoundUpload>(std::move(upload));
        engine::AppTasks::Start(outcome->TakeTask());
        Await([&] { return outcome->Outcome().has_value(); }, realSeconds, speed);
        return outcome->Outcome();
    }

    bool AwaitDialog(Scene dialog) { return Await([&] { return Dialog(dialog) != nullptr; }); }

    std::shared_ptr<QtBleCentral> central = std::make_shared<QtBleCentral>();
    remotecontrol::InGameCommunicator* communicator = nullptr;
    std::vector<LeverState> keyEvents;
};

// Also records the wall time and the number of BlueZ calls from opening the screen to the end of
// the probe, as properties in the test report. They are not compared with a limit.
TEST_F(AppOverBluez, TheLoadingScreenConnectsThroughBluetoothdAndTheEnginesTagProbeEnds)
{
    const unsigned callsBefore = privateBluez->MethodCalls();
    QElapsedTimer clock;
    clock.start();
    const auto train = ConnectThrough(Scene::Loading);
    ASSERT_TRUE(train);
    RecordProperty("PlayToProbedMilliseconds", static_cast<int>(clock.elapsed()));
    RecordProperty("BluezCallsPerConnection", static_cast<int>(privateBluez->MethodCalls() - callsBefore));
    EXPECT_TRUE(privateBluez->EngineState().value("Connected").toBool());
    EXPECT_EQ(ErrorSounds(), 0);
}

TEST_F(AppOverBluez, SpeedAndLightReachTheEngineAndItsForwardKeyReachesTheLever)
{
    const auto train = ConnectThrough(Scene::InGame);
    ASSERT_TRUE(train);
    train->ExecuteMessage(TavoMessageBuilder::CreateRemoteControlMessage(TavoCommandMessage::RemoteControlDirection::Forward,
                                                                         TavoCommandMessage::RemoteControlSpeed::Speed3));
    train->ExecuteMessage(TavoMessageBuilder::CreateSetLightColorMessage(TavoCommandMessage::LightState::Red));
    EXPECT_TRUE(Await([&] {
        const QVariantMap state = privateBluez->EngineState();
        return state.value("Speed").toInt() == 3 && state.value("Light").toInt() == 58;
    }));
    // The explicit quint8 makes D-Bus send a byte; a plain 2 would go out as a 32-bit integer, a
    // different argument type.
    privateBluez->Control("PressKey", {QVariant::fromValue(quint8(2))});
    EXPECT_TRUE(Await([&] { return !keyEvents.empty(); }));
    // Compares the whole list, so a key press delivered twice fails as well as a wrong lever
    // state.
    EXPECT_EQ(keyEvents, std::vector<LeverState>{LeverState::Forward4});
}

TEST_F(AppOverBluez, AVoiceTakeAndContentUpdateFilesAreStoredAndConfirmed)
{
    const auto train = ConnectThrough(Scene::Loading);
    ASSERT_TRUE(train);
    EXPECT_EQ(Upload(*train, EncodedTake(1.0)), UploadOutcome::Confirmed);
    EXPECT_EQ(privateBluez->EngineState().value("Slots").toInt(), 1);

    const update::TrainUpdate& first = update::TrainUpdateTable::Updates().front();
    // Takes the first two files to keep the transfer short; the table's first update must have at
    // least that many.
    const std::vector<update::TrainUpdateAudioFile> files(first.AudioFiles().begin(), first.AudioFiles().begin() + 2);
    // Shared with the callback, so the result still has a place to go if the assertion below
    // leaves the test while the update is running.
    auto result = std::make_shared<std::optional<update::TrainUpdateRunner::Result>>();
    engine::AppTasks::Start(engine::Deliver<update::TrainUpdateRunner::Result>(
        update::TrainUpdateRunner::Run(train, {first.WithAudioFiles(files)}, {}), [result](auto ended) { *result = ended; }));
    ASSERT_TRUE(Await([&] { return result->has_value(); }, 10.0));
    EXPECT_TRUE((*result)->succeeded) << (*result)->failure;
    // Counts the update's own files, without the closing silence. The engine's slots count
    // everything stored: 1 take + 2 files + 1 silence = 4.
    EXPECT_EQ((*result)->files, 2u);
    // The two files and the silence the update ends with.
    EXPECT_EQ(privateBluez->EngineState().value("Slots").toInt(), 4);
}

TEST_F(AppOverBluez, ALostLinkShowsTheEngineErrorAndConfirmingItConnectsAgain)
{
    ASSERT_TRUE(ConnectThrough(Scene::Loading));
    privateBluez->Control("DropLink");
    ASSERT_TRUE(AwaitDialog(Scene::EngineError));
    EXPECT_EQ(states.back(), ConnectionState::Disconnected);
    Dialog(Scene::EngineError)->PressConfirm();
    // The latest state was Disconnected just above, so this can only be met by a new connection.
    EXPECT_TRUE(AwaitState(ConnectionState::Connected));
}

// The refusal ends the attempt; it does not wait for the attempt's time limit.
TEST_F(AppOverBluez, ARefusedConnectionShowsTheEngineErrorBeforeTheAttemptsTimeLimit)
{
    privateBluez->Control("SetFault", {"refuse-connect", true});
    // The elapsed time is checked as well as the dialog, because a dialog raised by the expired
    // attempt would otherwise pass too.
    const float start = engine::Time::realtimeSinceStartup();
    OpenScreen(Scene::Loading);
    ASSERT_TRUE(AwaitDialog(Scene::EngineError));
    EXPECT_LT(engine::Time::realtimeSinceStartup() - start, navigation::TavoConnectivity::ConnectionTimeoutSeconds);
    EXPECT_FALSE(link::TavoManager::IsTrainConnected());
}

TEST_F(AppOverBluez, TheAdapterTurnedOffShowsTheBluetoothError)
{
    // Turned off before the screen opens, so the app meets the missing adapter while trying to
    // connect. Once a train is connected, the same change shows the engine error first, as the
    // next test checks.
    privateBluez->SetPowered(false);
    OpenScreen(Scene::Loading);
    EXPECT_TRUE(AwaitDialog(Scene::BluetoothError));
}

TEST_F(AppOverBluez, TheAdapterTurnedOffWhileConnectedShowsTheEngineErrorAndConfirmingItShowsTheBluetoothError)
{
    ASSERT_TRUE(ConnectThrough(Scene::Loading));
    privateBluez->SetPowered(false);
    ASSERT_TRUE(AwaitDialog(Scene::EngineError));
    EXPECT_FALSE(link::TavoManager::IsTrainConnected());
    Dialog(Scene::EngineError)->PressConfirm();
    EXPECT_TRUE(AwaitDialog(Scene::BluetoothError));
}

TEST_F(AppOverBluez, AWriteThatFailsDuringAnUploadEndsItAsLinkLostAndShowsTheEngineError)
{
    const auto train = ConnectThrough(Scene::Loading);
    ASSERT_TRUE(train);
    // Set only after connecting, so the fault hits the upload and not the connection or the tag
    // probe.
    privateBluez->Control("SetFault", {"fail-writes", true});
    EXPECT_EQ(Upload(*train, EncodedTake(0.5)), UploadOutcome::LinkLost);
    EXPECT_TRUE(AwaitDialog(Scene::EngineError));
}

TEST_F(AppOverBluez, BluetoothdGoingAwayWhileConnectedShowsTheEngineError)
{
    ASSERT_TRUE(ConnectThrough(Scene::Loading));
    // The process is killed without a chance to close its links or say goodbye. TearDown then
    // finds it already ended and has nothing to stop.
    privateBluez->KillStandIn();
    EXPECT_TRUE(AwaitDialog(Scene::EngineError));
    EXPECT_FALSE(link::TavoManager::IsTrainConnected());
}

TEST_F(AppOverBluez, AnUploadTheEngineNeverAnswersTimesOut)
{
    const auto train = ConnectThrough(Scene::Loading);
    ASSERT_TRUE(train);
    privateBluez->Control("SetFault", {"answer-nothing", true});
    // Past the upload's time-out for the engine's answer, in game time.
    const double realSeconds = (link::Train::UploadConfirmationTimeoutSeconds + 5.0) / GameSpeedOverBluez;
    // With a time-out of 15 s this waits (15 + 5) / 2 = 10 real seconds, 20 s of game time. The
    // default 6 real seconds are only 12 s of game time and would return nullopt before the upload
    // could time out.
    EXPECT_EQ(Upload(*train, EncodedTake(0.5), realSeconds), UploadOutcome::TimedOut);
}

// Each answer 3 s late on the wall clock is 6 s of the app's time here, well inside its 15 s for a
// confirmation: the upload waits them out and is confirmed, and the engine keeps the take.
static_assert(bluez::BluezStandIn::LateAnswerSeconds * GameSpeedOverBluez < link::Train::UploadConfirmationTimeoutSeconds);
TEST_F(AppOverBluez, AnUploadTheEngineAnswersLateWithinTheAppsToleranceIsConfirmed)
{
    const auto train = ConnectThrough(Scene::Loading);
    ASSERT_TRUE(train);
    // Control returns an empty list when a call without results succeeds and the error's text when
    // it fails, so this proves that the fault was accepted.
    EXPECT_EQ(privateBluez->Control("SetFault", {"answer-late", true}), QVariantList());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Upload(*train, EncodedTake(0.5), 20.0), UploadOutcome::Confirmed);
    // The engine's answer came late.
    EXPECT_GE(static_cast<double>(clock.elapsed()) / 1000.0, bluez::BluezStandIn::LateAnswerSeconds);
    EXPECT_EQ(privateBluez->EngineState().value("Slots").toInt(), 1);
    const QVariantList decodes =
        privateBluez->Control("SlotDecodes", {QVariant::fromValue(static_cast<uchar>(TavoCommandMessage::SoundID::TrainRecord))});
    // One entry for the one slot asked about: the stored take can be decoded, not just counted.
    EXPECT_EQ(decodes, QVariantList{true});
}

// Measurements, run by hand (--gtest_also_run_disabled_tests): game time as fast as the wall
// clock, as in the app, so that what they print is what a user waits.
TEST_F(AppOverBluez, DISABLED_PlayToConnectedAndAnEightAndAHalfSecondTakeInRealTime)
{
    QElapsedTimer clock;
    clock.start();
    const unsigned callsBefore = privateBluez->MethodCalls();
    OpenScreen(Scene::Loading);
    // Waits directly instead of through ConnectThrough, whose waits run at the doubled game speed
    // and would falsify the measured time.
    ASSERT_TRUE(Await([&] { return !states.empty() && states.back() == ConnectionState::Connected; }, 10.0, 1.0));
    const qint64 connectedMs = clock.elapsed();
    const unsigned calls = privateBluez->MethodCalls() - callsBefore;
    const auto train = link::TavoManager::ConnectedTrain().Get();
    ASSERT_TRUE(Await([&] { return train->Initialized(); }, 10.0, 1.0));
    const common::Bytes take = EncodedTake(8.5);
    // Restarted after the take is encoded, so the printed time covers the upload alone.
    clock.restart();
    EXPECT_EQ(Upload(*train, take, 60.0, 1.0), UploadOutcome::Confirmed);
    std::printf("over bluetoothd: Play to connected %lld ms (%u BlueZ calls); %zu-byte take sent to its confirmation in %lld ms\n",
                static_cast<long long>(connectedMs), calls, take.size(), static_cast<long long>(clock.elapsed()));
}

/// The same app over the virtual radio, for comparison.
using AppOverTheSimulatedRadio = navigation::testing::ConnectivityTest;

TEST_F(AppOverTheSimulatedRadio, DISABLED_PlayToConnectedAndAnEightAndAHalfSecondTake)
{
    // The virtual radio needs an engine to find before the screen starts looking for one.
    radio->AddEngine();
    const double start = engine::Time::realtimeAsDouble();
    OpenScreen(Scene::Loading);
    ASSERT_TRUE(RunUntilState(ConnectionState::Connected, 10.0));
    const double connected = engine::Time::realtimeAsDouble() - start;
    const auto train = link::TavoManager::ConnectedTrain().Get();
    ASSERT_TRUE(harness.RunUntil([&] { return train->Initialized(); }, 10.0));
    const common::Bytes take = EncodedTake(8.5);
    auto upload = train->SendAudio(TavoCommandMessage::SoundID::TrainRecord, take, nullptr, nullptr, nullptr, {});
    // Both durations here are read from the engine's clock in seconds, not from a QElapsedTimer as
    // in the measurement over bluetoothd, and are turned into milliseconds for printing.
    const double sent = engine::Time::realtimeAsDouble();
    auto outcome = std::make_shared<link::SoundUpload>(std::move(upload));
    engine::AppTasks::Start(outcome->TakeTask());
    ASSERT_TRUE(harness.RunUntil([&] { return outcome->Outcome().has_value(); }, 60.0));
    EXPECT_EQ(outcome->Outcome(), UploadOutcome::Confirmed);
    std::printf("over the simulated radio: Play to connected %.0f ms; %zu-byte take sent to its confirmation in %.0f ms\n",
                connected * 1000, take.size(), (engine::Time::realtimeAsDouble() - sent) * 1000);
}

}  // namespace
}  // namespace toytrain::app::testing
