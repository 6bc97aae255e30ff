/*
 * Presses the buttons of a light panel and checks both outputs: the light states it raises and the
 * picture it offers to the view. A colour press selects that colour and switches it on, while the
 * toggle switches the selected colour off and on again. The fixture builds a fresh panel on
 * request, so table rows do not inherit a selection from one another.
 */
#include "ui/remotecontrol/LightControlPanel.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "common/Log.h"

using namespace toytrain::remotecontrol;
using toytrain::common::LogCapture;
using toytrain::common::LogLevel;
using LightState = LightControlPanel::LightState;

namespace {
/// A started panel with red, blue and white buttons that records what it raises.
class LightControlPanelTest : public ::testing::Test {
protected:
    LightControlPanelTest() { Restart(); }

    void Restart()
    {
        sent.clear();
        panel = std::make_unique<LightControlPanel>(std::vector<LightButtonViewItem>{
            LightButtonViewItem(LightState::Red), LightButtonViewItem(LightState::Blue),
            LightButtonViewItem(LightState::White)});
        // Subscribed before Start, so a light raised while starting would be recorded and would
        // break the row that expects nothing sent.
        panel->OnLightColorButtonPressedEvent().Add(this, [this](LightState state) { sent.push_back(state); });
        panel->Start();
    }

    /// "all off" for the all-off picture, else the colour and "on" or "off".
    std::string Picture() const
    {
        const QString colour = panel->property("pictureColor").toString();
        // An empty colour means that none has been chosen yet. It differs from a chosen colour
        // that is switched off, which reads for example "Red off".
        if (colour.isEmpty()) return "all off";
        return colour.toStdString() + (panel->property("pictureLit").toBool() ? " on" : " off");
    }

    std::unique_ptr<LightControlPanel> panel;
    std::vector<LightState> sent;
};

// The first three values double as button indexes in the cast to int, so they must keep the order
// of the buttons given to the panel.
enum class Press { Red, Blue, White, Toggle };
}  // namespace

TEST_F(LightControlPanelTest, ColourButtonsAndTheToggleSendTheLightAndShowIt)
{
    struct Case {
        const char* name;
        std::vector<Press> presses;
        std::vector<LightState> sent;
        bool isOn;
        std::string picture;
    };
    // The toggle remembers the colour: after Red, off and on send Off and then Red again. It does
    // nothing before a first colour. Pressing a lit colour again sends it again and does not
    // switch it off, as White twice shows.
    const std::vector<Case> cases{
        {"toggle before any colour", {Press::Toggle}, {}, false, "all off"},
        {"red", {Press::Red}, {LightState::Red}, true, "Red on"},
        {"red, toggle, toggle",
         {Press::Red, Press::Toggle, Press::Toggle},
         {LightState::Red, LightState::Off, LightState::Red},
         true,
         "Red on"},
        {"red, toggle", {Press::Red, Press::Toggle}, {LightState::Red, LightState::Off}, false, "Red off"},
        {"blue while off", {Press::Red, Press::Toggle, Press::Blue}, {LightState::Red, LightState::Off, LightState::Blue}, true, "Blue on"},
        {"white twice", {Press::White, Press::White}, {LightState::White, LightState::White}, true, "White on"},
    };
    for (const auto& c : cases) {
        Restart();
        for (Press press : c.presses) {
            if (press == Press::Toggle) {
                panel->toggleOnOff();
            } else {
                panel->pressColor(static_cast<int>(press));
            }
        }
        EXPECT_EQ(sent, c.sent) << c.name;
        EXPECT_EQ(panel->property("isOn").toBool(), c.isOn) << c.name;
        EXPECT_EQ(Picture(), c.picture) << c.name;
    }
}

TEST_F(LightControlPanelTest, TheViewSeesTheButtonsColoursAndTheStartingLook)
{
    EXPECT_EQ(panel->property("lightStates").toStringList(), (QStringList{"Red", "Blue", "White"}));
    EXPECT_EQ(panel->property("selectedColor").toString(), "Off");
    EXPECT_FALSE(panel->property("isOn").toBool());
    EXPECT_EQ(Picture(), "all off");
}

TEST_F(LightControlPanelTest, AColourWithoutAButtonLeavesThePictureAsItWas)
{
    panel->pressColor(1);
    // pressColor takes only the index of an existing button, so the handler is called directly to
    // get a colour without one.
    panel->OnLightColorButtonPressed(LightButtonViewItem(LightState::Pink));
    EXPECT_EQ(sent, (std::vector<LightState>{LightState::Blue, LightState::Pink}));
    EXPECT_EQ(Picture(), "Blue on");
    panel->toggleOnOff();
    EXPECT_EQ(sent.back(), LightState::Off);
    // The toggle switched Pink off, and since Pink has no button the picture still shows Blue as
    // lit.
    EXPECT_EQ(Picture(), "Blue on");
}

TEST_F(LightControlPanelTest, APressOfAButtonThePanelDoesNotHaveIsLoggedAndSendsNothing)
{
    LogCapture log;
    // With three buttons the last index is 2, so 3 is the first one past the end.
    panel->pressColor(3);
    panel->pressColor(-1);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Light colour button 3 does not exist; the panel has 3."));
    EXPECT_EQ(Picture(), "all off");
}
