/*
 * Checks the simulator panel against a virtual radio and a simulated engine, without a real
 * device. The panel offers its controls as lists of named actions; the tests press them by name
 * and then look at the panel's state, the engine or the radio. Link changes take engine time, so
 * the tests run the harness until the expected state comes or a time limit passes.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/panel/SimulatorPanel.h"
#include "platform/Services.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"

namespace toytrain::app {
namespace {

class SimulatorPanelTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Services::SetBle(radio); }

    void Connect()
    {
        // The radio is initialised first and given 0.2 seconds to get ready before the connection
        // is asked for. The callbacks do nothing, as the tests watch the panel and not the radio's
        // client.
        radio->Initialize(true, false, [] {}, [](const std::string&) {});
        harness.RunFor(0.2);
        radio->ConnectToPeripheral(engine->Address(), {[](auto&) {}, [](auto&, auto&) {}, [](auto&, auto&, auto&) {},
                                                       [](auto&) {}});
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(harness.RunUntil([&] { return panel.connected(); }, 2));
    }

    static QStringList NamesOf(const QList<SimulatorAction*>& actions)
    {
        QStringList names;
        for (const auto* action : actions) names.append(action->name());
        return names;
    }

    // Triggers the first action with that name. An unknown name fails the test, so a renamed
    // action cannot turn a press into a silent nothing.
    static void Press(const QList<SimulatorAction*>& actions, const QString& name)
    {
        for (auto* action : actions) {
            if (action->name() == name) return action->trigger();
        }
        FAIL() << "no action " << name.toStdString();
    }

    engine::testing::Harness harness;
    // The order of these members matters: the engine is made by the radio, and the panel is given
    // both.
    std::shared_ptr<sim::VirtualRadio> radio = std::make_shared<sim::VirtualRadio>();
    std::shared_ptr<sim::SimulatedTrainEngine> engine = radio->AddEngine();
    SimulatorPanel panel{radio, engine};
};

TEST_F(SimulatorPanelTest, OffersEveryKeyEveryTagAndTheLinkFaults)
{
    // The lists are compared whole, so the order of the buttons is checked along with their names.
    EXPECT_EQ(NamesOf(panel.Keys()), (QStringList{"Power off", "Stop", "Forward", "Backward"}));
    EXPECT_EQ(NamesOf(panel.Tags()), (QStringList{"Station", "Stop", "Reverse", "Crash", "Repair"}));
    EXPECT_EQ(NamesOf(panel.Faults()), (QStringList{"Drop link", "Stop answering", "Answer late", "Bluetooth off", "Restore"}));
}

TEST_F(SimulatorPanelTest, TheViewGetsEachListOfActionsAsAListOfObjects)
{
    for (const char* name : {"keys", "tags", "faults", "trackActions"}) {
        const QVariant list = panel.property(name);
        // A view reads these lists through the property system, so each must convert to a list of
        // QObject pointers, not just exist under its name.
        ASSERT_TRUE(list.canConvert<QList<QObject*>>()) << name;
        EXPECT_FALSE(list.value<QList<QObject*>>().isEmpty()) << name;
    }
    const auto keys = panel.property("keys").value<QList<QObject*>>();
    ASSERT_EQ(keys.size(), panel.Keys().size());
    // The converted list holds the same objects as the C++ one, so an action triggered from the
    // view is the panel's own.
    EXPECT_EQ(keys.front(), panel.Keys().front());
}

TEST_F(SimulatorPanelTest, ShowsTheEnginesStateAndFollowsItsChanges)
{
    QSignalSpy changed(&panel, &SimulatorPanel::changed);
    EXPECT_FALSE(panel.connected());
    Connect();
    EXPECT_GT(changed.count(), 0);
    EXPECT_EQ(panel.description(), QString::fromStdString(engine->Describe()).trimmed());
    EXPECT_TRUE(panel.description().contains("connected"));
}

TEST_F(SimulatorPanelTest, KeysAndTagsAreSentByTheEngine)
{
    Connect();
    // Counted after connecting, so frames sent while the link was made do not matter; each press
    // must then add exactly one.
    const auto sentBefore = engine->SentFrames().size();
    Press(panel.Keys(), "Forward");
    Press(panel.Tags(), "Crash");
    EXPECT_EQ(engine->SentFrames().size(), sentBefore + 2);
}

TEST_F(SimulatorPanelTest, FaultsAreSwitchedOnAndRestoreSwitchesThemAllOff)
{
    QSignalSpy changed(&panel, &SimulatorPanel::changed);
    Press(panel.Faults(), "Stop answering");
    EXPECT_FALSE(panel.answering());
    Press(panel.Faults(), "Answer late");
    EXPECT_EQ(panel.answerDelaySeconds(), SimulatorPanel::LateAnswerSeconds);
    // One signal for each of the two faults switched on.
    EXPECT_EQ(changed.count(), 2);

    // Set on the engine directly, as the panel has no button for it. Restore must clear this fault
    // too, not only those the panel itself switched on.
    engine->faults.corruptChecksums = true;
    Press(panel.Faults(), "Restore");
    EXPECT_TRUE(panel.answering());
    EXPECT_EQ(panel.answerDelaySeconds(), 0);
    EXPECT_FALSE(engine->faults.corruptChecksums);
}

TEST_F(SimulatorPanelTest, BluetoothOffDropsTheLinkAndFailsEveryStartUntilRestored)
{
    Connect();
    Press(panel.Faults(), "Bluetooth off");
    EXPECT_FALSE(panel.bluetoothOn());
    EXPECT_TRUE(harness.RunUntil([&] { return !panel.connected(); }, 1));

    std::optional<std::string> error;
    // With Bluetooth off, a new start must end in the error callback, with the text the radio
    // holds as its initializeError.
    radio->Initialize(true, false, [] {}, [&](const std::string& text) { error = text; });
    ASSERT_TRUE(harness.RunUntil([&] { return error.has_value(); }, 1));
    EXPECT_EQ(*error, radio->initializeError);

    Press(panel.Faults(), "Restore");
    EXPECT_TRUE(panel.bluetoothOn());
}

TEST_F(SimulatorPanelTest, TheEngineIsPutOnTheDesksTrackAndTakenOffIt)
{
    EXPECT_EQ(NamesOf(panel.TrackActions()), (QStringList{"Put on the track", "Take off the track"}));
    Press(panel.TrackActions(), "Put on the track");
    // The engine has its layout only once it was put on the track; the check stops the test before
    // the pointer is used.
    ASSERT_NE(engine->TrackLayout(), nullptr);
    EXPECT_EQ(engine->TrackLayout()->Tags().size(), sim::Track::DefaultLayout().Tags().size());
    EXPECT_TRUE(panel.track()->onTrack());
    Press(panel.TrackActions(), "Take off the track");
    EXPECT_FALSE(panel.track()->onTrack());
}

TEST_F(SimulatorPanelTest, DroppingTheLinkDisconnectsTheEngine)
{
    Connect();
    Press(panel.Faults(), "Drop link");
    EXPECT_TRUE(harness.RunUntil([&] { return !panel.connected(); }, 1));
}

}  // namespace
}  // namespace toytrain::app
