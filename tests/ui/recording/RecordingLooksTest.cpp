/*
 * Exercises the record button's press timing and looks, and the status display's panels, with the
 * recording events called by hand. The fixture builds both components in a scene, runs one frame
 * and only then subscribes, so the collected presses, releases and activity reports are those a
 * test causes itself. Tests call the button's pointer handlers, let the harness advance time and
 * compare what was collected. The display states run one shared body through a parameterised
 * fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "testing/Harness.h"
#include "ui/navigation/Button.h"
#include "ui/recording/AudioRecordButton.h"
#include "ui/recording/RecordingAndTransmissionStatusDisplay.h"

namespace toytrain::recording {
namespace {

using DisplayState = RecordingAndTransmissionStatusDisplay::DisplayState;

class RecordingLooksTest : public ::testing::Test {
protected:
    RecordingLooksTest()
    {
        engine::SceneManager::RegisterScene("Looks", [this](engine::Scene& scene) {
            button = scene.Add<AudioRecordButton>();
            display = scene.Add<RecordingAndTransmissionStatusDisplay>(button,
                                                                             std::vector{&home, &remoteControl});
        });
        // The factory above is what sets button and display, so the scene has to be loaded before
        // the subscriptions below use the pointers.
        engine::SceneManager::LoadScene("Looks");
        harness.RunFrames(1);
        button->PointerDown.Add(this, [this] { downs.push_back(engine::Time::realtimeAsDouble()); });
        button->PointerUp.Add(this, [this] { ++ups; });
        RecordingAndTransmissionStatusDisplay::ActivityChange().Add(this, [this](bool active) { activity.push_back(active); });
    }

    // Both are declared before the harness and so destroyed after it, since the display was given
    // pointers to them.
    navigation::Button home;
    navigation::Button remoteControl;
    engine::testing::Harness harness;
    AudioRecordButton* button = nullptr;
    RecordingAndTransmissionStatusDisplay* display = nullptr;
    std::vector<double> downs;
    int ups = 0;
    std::vector<bool> activity;
};

TEST_F(RecordingLooksTest, APressCountsOnceHeldForAFifthOfASecondAndEveryReleaseIsReported)
{
    button->OnPointerDown();
    // 0.15 s is short of the fifth of a second; the next 0.1 s brings the hold to 0.25 s, and the
    // press is reported while the finger is still down.
    harness.RunFor(0.15);
    EXPECT_TRUE(downs.empty());
    harness.RunFor(0.1);
    EXPECT_EQ(downs.size(), 1u);
    button->OnPointerUp();
    EXPECT_EQ(ups, 1);

    button->OnPointerDown();
    harness.RunFor(0.1);
    button->OnPointerUp();
    // The extra half second shows that a release after 0.1 s also cancels the pending press,
    // rather than letting it fire late.
    harness.RunFor(0.5);
    EXPECT_EQ(downs.size(), 1u);
    EXPECT_EQ(ups, 2);
}

TEST_F(RecordingLooksTest, ADragInTheFirstFifthOfASecondStopsThePressAndALaterDragChangesNothing)
{
    button->OnPointerDown();
    harness.RunFor(0.1);
    button->OnFingerSlidOff();
    harness.RunFor(0.3);
    EXPECT_TRUE(downs.empty());

    button->OnPointerDown();
    harness.RunFor(0.25);
    // At 0.25 s the press has already been reported, so sliding off neither adds one nor takes it
    // back.
    button->OnFingerSlidOff();
    EXPECT_EQ(downs.size(), 1u);
}

TEST_F(RecordingLooksTest, AFingerSlidFurtherThanTheDragThresholdStopsThePress)
{
    button->setDragThreshold(10);
    button->pointerDown(50, 50);
    // The finger moves by 6 and 8, a distance of exactly 10. The comparison with the threshold is
    // strict, so the press still counts.
    button->pointerMoved(56, 58);
    harness.RunFor(0.3);
    EXPECT_EQ(downs.size(), 1u) << "ten away is not further than the threshold";
    button->pointerUp();

    button->pointerDown(50, 50);
    // Moves of 7 and 8 give about 10.6, over the threshold of 10, so the count stays at the one
    // press from before.
    button->pointerMoved(57, 58);
    harness.RunFor(0.3);
    EXPECT_EQ(downs.size(), 1u);
}

TEST_F(RecordingLooksTest, AHiddenButtonHearsNoPressAndNoRelease)
{
    button->OnPointerDown();
    // Hiding comes in the middle of a hold, so the press already under way must be dropped as well
    // as the later ones.
    button->SetActive(false);
    harness.RunFor(0.3);
    button->OnPointerDown();
    button->OnPointerUp();
    harness.RunFor(0.3);

    EXPECT_TRUE(downs.empty());
    EXPECT_EQ(ups, 0);
}

TEST_F(RecordingLooksTest, TheButtonShowsItsRecordingLookWithAFillThatStartsEmpty)
{
    // Progress given before the start must not show through: the fill has to read 0 once recording
    // begins.
    button->OnRecordingProgress(0.7f);
    button->OnRecordingStarted();
    EXPECT_EQ(button->CurrentAppearance(), AudioRecordButton::Appearance::Recording);
    EXPECT_EQ(button->appearanceName(), "Recording");
    EXPECT_EQ(button->fillAmount(), 0.0f);
    button->OnRecordingProgress(0.5f);
    EXPECT_EQ(button->fillAmount(), 0.5f);
    button->OnRecordingEnded();
    EXPECT_EQ(button->appearanceName(), "Default");
}

struct StateLook {
    DisplayState state;
    bool panel;
    bool progressBar;
    bool otherButtonsEnabled;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the state's number
// instead of the struct's raw bytes.
void PrintTo(const StateLook& look, std::ostream* out) { *out << static_cast<int>(look.state); }

class DisplayStates : public RecordingLooksTest, public ::testing::WithParamInterface<StateLook> {};

TEST_P(DisplayStates, EachStateShowsItsPanelsAndAnnouncesWhetherThePanelShows)
{
    const auto look = GetParam();
    // The record buttons are left as they are while recording.
    button->SetActive(false);
    display->UpdateUi(look.state);

    EXPECT_EQ(display->statusPanelVisible(), look.panel);
    EXPECT_EQ(display->progressBarVisible(), look.progressBar);
    // The button was hidden above, so seeing it in Default proves that the display showed it
    // again. In the other states it merely stays hidden.
    EXPECT_EQ(button->visible(), look.state == DisplayState::Default);
    EXPECT_EQ(home.enabled(), look.otherButtonsEnabled);
    EXPECT_EQ(remoteControl.enabled(), look.otherButtonsEnabled);
    // Comparing the whole vector also demands exactly one report per update; Recording, for
    // example, must give {true} and nothing more.
    EXPECT_EQ(activity, std::vector{look.panel});
}

INSTANTIATE_TEST_SUITE_P(States, DisplayStates,
                         ::testing::Values(StateLook{DisplayState::Recording, true, false, true},
                                           StateLook{DisplayState::Transmitting, true, true, false},
                                           StateLook{DisplayState::Default, false, false, true}));

TEST_F(RecordingLooksTest, TheUploadProgressIsClampedToTheBar)
{
    // NaN needs its own case because every ordered comparison with it is false, so a plain
    // std::clamp would hand it through. It has to show as an empty bar.
    for (const auto& [given, shown] : std::vector<std::pair<float, float>>{
             {0.25f, 0.25f}, {-1.0f, 0.0f}, {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        display->SetProgress(given);
        EXPECT_EQ(display->progress(), shown) << given;
    }
}

}  // namespace
}  // namespace toytrain::recording
