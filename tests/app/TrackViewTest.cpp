/*
 * Checks what TrackView reports while a simulated engine is driven over the virtual radio. A test
 * central is linked to the engine before each fixture test, Send() writes an encoded command to
 * it, and the harness then runs time forward so that the engine moves and passes tags. The view
 * watches the same engine, and its text lines, events and signals are compared with distances and
 * times worked out by hand. The two tests outside the fixture need no link: they check names,
 * colours and drawing positions.
 */
#include "app/panel/TrackView.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "sim/EngineCodec.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "tests/sim/TestCentral.h"

namespace toytrain::app {
namespace {

using common::Bytes;
using sim::EngineCodec;

class TrackViewTest : public ::testing::Test {
protected:
    void SetUp() override { central.ConnectTo(harness, *engine); }

    // Returns once the engine has one more received write than before, so the caller's timing
    // starts with the command delivered. After 1 s without it the ASSERT fails, which ends this
    // helper but not the test.
    void Send(EngineCodec::Identifier identifier, const Bytes& payload)
    {
        const auto writes = engine->ReceivedWrites().size();
        central.Write(EngineCodec::Encode(identifier, payload), false);
        ASSERT_TRUE(harness.RunUntil([&] { return engine->ReceivedWrites().size() > writes; }, 1));
    }

    engine::testing::Harness harness;
    std::shared_ptr<sim::VirtualRadio> radio = std::make_shared<sim::VirtualRadio>();
    std::shared_ptr<sim::SimulatedTrainEngine> engine = radio->AddEngine();
    sim::testing::TestCentral central{*radio};
    TrackView view{engine};
};

TEST_F(TrackViewTest, OffTheTrackItSaysSoAndDrawsNoEngine)
{
    EXPECT_FALSE(view.onTrack());
    EXPECT_TRUE(view.tags().isEmpty());
    EXPECT_EQ(view.lines(), (QStringList{"Engine: on the desk, off the track", "Light: off", "Last accessory: none yet",
                                         "Program: none running", "Sound: silent"}));
}

TEST_F(TrackViewTest, ShowsTheTagsTheEngineGoingRoundAndTheProgramItRunsAtAnAccessory)
{
    // At the dusk tunnel: PowerOn, the lamp blinking blue, for 2 s.
    Send(EngineCodec::Identifier::StorePortalActionRequest, {91, 0, 1, 15, 0x04, 0x3F, 0x6A, 0x00, 20});
    QSignalSpy trackChanged(&view, &TrackView::trackChanged);
    // The loop is 4 m long, so tags at 1 m and 3 m lie at the fractions 0.25 and 0.75. The engine
    // starts at 0.5 m, before the first.
    engine->PlaceOnTrack(sim::Track(4.0, {{1.0, 91}, {3.0, 3}}), 0.5);
    EXPECT_EQ(trackChanged.count(), 1);
    EXPECT_TRUE(view.onTrack());
    EXPECT_EQ(view.tags(), (QVariantList{QVariantMap{{"name", "DuskTunnel"}, {"fraction", 0.25}, {"accessory", true}},
                                         QVariantMap{{"name", "ReverseTag"}, {"fraction", 0.75}, {"accessory", false}}}));

    // Created after the engine was placed, so that placing it does not add to the count.
    QSignalSpy changed(&view, &TrackView::changed);
    // 0.5 m to the tunnel at 0.4 m/s.
    Send(EngineCodec::Identifier::RemoteControl, {0x08});
    // The tunnel is reached after 1.25 s. Stopping at 1.5 s leaves the 2 s program about 0.25 s
    // old, so its step, light and sound can still be read.
    harness.RunFor(1.5);
    EXPECT_GT(changed.count(), 10) << "every frame while it moves";
    EXPECT_EQ(trackChanged.count(), 1) << "the tags stay as they are";
    EXPECT_TRUE(view.forward());
    EXPECT_EQ(view.lines()[0], "Engine: Driving forward at speed 8, 0.40 m/s");
    EXPECT_EQ(view.lastAccessory(), "DuskTunnel");
    EXPECT_EQ(view.lines()[1], "Light: Blue 10, QuickBlink");
    EXPECT_EQ(view.lightColour(), "#3d8bff");
    EXPECT_DOUBLE_EQ(view.lightBrightness(), 1.0);
    EXPECT_TRUE(view.step().startsWith("DuskTunnel, step 1 of 1: sound 15, light QuickBlink Blue 10 for 15"))
        << view.step().toStdString();
    EXPECT_EQ(view.sound(), "PowerOn (15)");
    // An ASSERT, because both entries are indexed below. Passing the tag is listed before the step
    // it sets off.
    ASSERT_EQ(view.events().size(), 2);
    EXPECT_TRUE(view.events()[0].contains("tag 91 DuskTunnel at 1.00 m")) << view.events()[0].toStdString();
    EXPECT_TRUE(view.events()[1].contains("DuskTunnel step 1/1")) << view.events()[1].toStdString();

    // 3.5 s have now passed since the start, and the program ended at about 3.25 s.
    harness.RunFor(2.0);
    EXPECT_EQ(view.step(), "") << "the program is over";
    // 0.5 m + 0.4 m/s * 3.5 s = 1.9 m, a fraction of 0.475 and still short of the tag at 3 m. The
    // tolerance of 0.01 is 4 cm, or 0.1 s of driving, which leaves room for the time Send() takes.
    EXPECT_NEAR(view.engineFraction(), (0.5 + 0.4 * 3.5) / 4.0, 0.01) << "on at 0.4 m/s";
}

TEST_F(TrackViewTest, KeepsOnlyTheLatestEvents)
{
    // Repair tags every 0.2 m, passed ten times in two laps.
    engine->PlaceOnTrack(sim::Track(1.0, {{0.1, 12}, {0.3, 12}, {0.5, 12}, {0.7, 12}, {0.9, 12}}), 0);
    Send(EngineCodec::Identifier::RemoteControl, {0x08});
    // 5 s at 0.4 m/s are 2 m, two laps of this 1 m loop.
    harness.RunFor(5.0);
    ASSERT_EQ(view.events().size(), TrackView::KeptEvents);
    for (const QString& event : view.events()) EXPECT_TRUE(event.contains("RepairTag")) << event.toStdString();
}

TEST(TrackViewNames, LightColoursAndSlotsAreNamedAsTheAppNamesThem)
{
    // The high half of the byte picks the colour and the low half the brightness, as 0x6A showed
    // as "Blue 10" above. 0x3A and 0x30 share a colour, but with brightness 0 there is none to
    // show. 0xC5 has a brightness but no colour to go with it.
    const struct {
        std::uint8_t light;
        const char* colour;
    } lights[] = {{0x00, ""}, {0x1A, "#ffd23f"}, {0x3A, "#ff5c5c"}, {0x30, ""}, {0xAA, "#ffffff"}, {0xC5, ""}};
    for (const auto& l : lights) EXPECT_EQ(TrackView::ColourOf(l.light), l.colour) << int(l.light);
    EXPECT_EQ(TrackView::SlotName(196), "DuskTunnelRecorded (196)");
    EXPECT_EQ(TrackView::SlotName(15), "PowerOn (15)");
    // A slot without a name falls back to its bare number.
    EXPECT_EQ(TrackView::SlotName(200), "slot 200");
}

TEST(TrackViewGeometry, PointsComeFromTheStadiumDrawnInTheGivenRectangle)
{
    engine::testing::Harness harness;
    auto radio = std::make_shared<sim::VirtualRadio>();
    TrackView view{radio->AddEngine()};
    // The rectangle is 180 high, so the bends have a radius of 90. The bottom straight starts one
    // radius in from the left, at x = 10 + 90 = 100, on the lower edge, at y = 10 + 180 = 190.
    const QVariantMap start = view.pointAt(0, QRectF(10, 10, 380, 180));
    EXPECT_DOUBLE_EQ(start["x"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(start["y"].toDouble(), 190);
    EXPECT_DOUBLE_EQ(start["angle"].toDouble(), 0);
}

}  // namespace
}  // namespace toytrain::app
