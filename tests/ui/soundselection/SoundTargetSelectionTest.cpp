/*
 * Checks what follows from choosing a sound target: which sound panels and buttons are visible,
 * how the overlay's tint fades, and when the change is announced. The tests set the target, let
 * the harness run past the fade or stop inside it, and read the resulting state. Panels switch
 * before the event goes out, so a listener already sees the new ones.
 */
#include "ui/soundselection/SoundTargetSelection.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "SoundSelectionScene.h"

using namespace toytrain;
using namespace toytrain::soundselection;
using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

namespace {
class SoundTargetSelectionTest : public fixtures::SoundSelectionScene {
protected:
    // Collects all buttons in one list, so that a failed comparison shows the whole pattern.
    std::vector<bool> VisibleToyButtons() const
    {
        std::vector<bool> visible;
        for (int i = 0; i < toySoundButtons->Count(); ++i) visible.push_back(toySoundButtons->Button(i).visible());
        return visible;
    }
};

struct PanelCase {
    SoundTarget target;
    bool toyPanel;
    /// Left as they were when the panel is hidden.
    std::optional<std::vector<bool>> visibleButtons;
    bool stationPanel;
    float shade;
};
}  // namespace

TEST_F(SoundTargetSelectionTest, EachTargetShowsItsPanelsAndTint)
{
    const std::vector<bool> all(5, true);
    const std::vector<bool> firstThree = {true, true, true, false, false};
    // The order is part of the test: Crash follows a toy with three buttons, so the last two have
    // to come back, and Station follows a black tint, so the overlay has to turn white again. Horn
    // shows neither panel.
    const std::vector<PanelCase> cases = {
        {SoundTarget::CanyonActionTunnel, true, firstThree, false, 1},
        {SoundTarget::Crash, true, all, false, 1},
        {SoundTarget::MoonlitStation, true, firstThree, false, 0},
        {SoundTarget::DuskTunnel, true, firstThree, false, 0},
        {SoundTarget::Station, false, std::nullopt, true, 1},
        {SoundTarget::Horn, false, std::nullopt, false, 1},
        {SoundTarget::Forward, true, all, false, 1},
    };
    OpenScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.target));
        targetSelection->SetSelectedSoundTarget(c.target);
        // Runs slightly past the fade, since a tint read during it would lie between the two
        // shades.
        harness.RunFor(SoundTargetSelection::FadeSeconds + 0.02);
        EXPECT_EQ(targetSelection->toySoundsPanelVisible(), c.toyPanel);
        if (c.visibleButtons) {
            EXPECT_EQ(VisibleToyButtons(), *c.visibleButtons);
        }
        EXPECT_EQ(targetSelection->stationSoundsPanelVisible(), c.stationPanel);
        EXPECT_EQ(targetSelection->OverlayColour(),
                  (engine::Colour{c.shade, c.shade, c.shade, SoundTargetSelection::DefaultOverlayAlpha}));
    }
}

TEST_F(SoundTargetSelectionTest, TheTintTurnsBlackWithinATenthOfASecondAndBackToWhiteFromWhereItWas)
{
    OpenScene();
    ChooseToy(SoundTarget::MoonlitStation);
    harness.RunFor(0.1);
    EXPECT_EQ(targetSelection->OverlayColour().r, 0.0f);
    // The string puts alpha first: 80 is the overlay's alpha, followed by three colour channels at
    // 0.
    EXPECT_EQ(targetSelection->overlayColor(), QString("#80000000"));

    ChooseToy(SoundTarget::Station);
    // Half of the tenth of a second from black to white gives 0.5. The 0.06 s after it bring the
    // total to 0.11 s, just past the end.
    harness.RunFor(0.05);
    EXPECT_NEAR(targetSelection->OverlayColour().r, 0.5f, 0.01f);
    harness.RunFor(0.06);
    EXPECT_EQ(targetSelection->OverlayColour(), (engine::Colour{1, 1, 1, SoundTargetSelection::DefaultOverlayAlpha}));
}

TEST_F(SoundTargetSelectionTest, EveryChangeOfTargetIsAnnouncedAfterThePanelsFollowed)
{
    OpenScene();
    std::vector<SoundTarget> announced;
    bool stationPanelAtEvent = false;
    targetSelection->SelectedSoundTargetChanged.Add(this, [&](SoundTarget target) {
        announced.push_back(target);
        stationPanelAtEvent = targetSelection->stationSoundsPanelVisible();
    });
    ChooseToy(SoundTarget::Station);
    // Toy 1 is the station, which is already chosen, so this tap must not announce it again.
    carousel->tapToy(1);
    EXPECT_EQ(announced, (std::vector<SoundTarget>{SoundTarget::Station}));
    EXPECT_TRUE(stationPanelAtEvent);
    // The handler refers to local variables and has to go before they do.
    targetSelection->SelectedSoundTargetChanged.Remove(this);
}
