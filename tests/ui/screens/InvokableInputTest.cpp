/*
 * Makes handlers throw and checks that the exception stops at the input boundary: it is logged,
 * does not reach the caller, and leaves the component able to handle the next input. The table
 * sends this through a button, the record button and a light colour, while the last test calls
 * RunInputHandler directly, also with a thrown value that is no std::exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/InputBoundary.h"
#include "common/Log.h"
#include "testing/Harness.h"
#include "ui/navigation/Button.h"
#include "ui/recording/AudioRecordButton.h"
#include "ui/remotecontrol/LightControlPanel.h"

using namespace toytrain;
using common::LogCapture;
using common::LogLevel;

namespace {
/// Thrown by a handler of the component under test.
struct HandlerFailure : std::runtime_error {
    HandlerFailure() : std::runtime_error("the handler failed") {}
};

/// A component, a handler of it that throws while `failing` holds, and the view's input that
/// reaches that handler.
struct InputCase {
    std::string name;
    std::function<void(bool& failing, int& handled)> subscribe;
    std::function<void()> input;
};

class InvokableInputTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
    navigation::Button button;
    recording::AudioRecordButton recordButton;
    // One red entry, which is why the press below uses index 0.
    remotecontrol::LightControlPanel lights{{remotecontrol::LightButtonViewItem(remotecontrol::LightControlPanel::LightState::Red)}};
};

// Throws before it counts, so a failed input never adds to handled.
void CountOrThrow(bool failing, int& handled)
{
    if (failing) throw HandlerFailure();
    ++handled;
}
}  // namespace

TEST_F(InvokableInputTest, AnErrorInAHandlerIsLoggedGoesNoFurtherAndTheNextInputIsHandled)
{
    lights.Start();
    const std::vector<InputCase> cases{
        {"a button's tap",
         [this](bool& failing, int& handled) { button.OnClick.Add(this, [&] { CountOrThrow(failing, handled); }); },
         [this] { button.tap(); }},
        {"the record button's release",
         [this](bool& failing, int& handled) {
             recordButton.PointerUp.Add(this, [&] { CountOrThrow(failing, handled); });
         },
         [this] { recordButton.pointerUp(); }},
        {"a light colour's press",
         [this](bool& failing, int& handled) {
             lights.OnLightColorButtonPressedEvent().Add(
                 this, [&](remotecontrol::LightControlPanel::LightState) { CountOrThrow(failing, handled); });
         },
         [this] { lights.pressColor(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The subscribed handlers hold references to these two locals and stay subscribed after
        // the pass, so a later case must not raise an earlier case's input.
        bool failing = true;
        int handled = 0;
        c.subscribe(failing, handled);
        // A capture per case, so that the message of an earlier case cannot satisfy this one.
        LogCapture log;
        EXPECT_NO_THROW(c.input());
        EXPECT_TRUE(log.Contains(LogLevel::Exception, "the handler failed"));
        failing = false;
        EXPECT_NO_THROW(c.input());
        // Two inputs give 1: the first threw before counting, and the second shows that the
        // handler is still subscribed.
        EXPECT_EQ(handled, 1);
    }
}

TEST(InputBoundary, AHandlerThatThrowsAnythingIsLoggedAndReportedAsFailed)
{
    LogCapture log;
    EXPECT_TRUE(common::RunInputHandler([] {}));
    EXPECT_FALSE(common::RunInputHandler([] { throw HandlerFailure(); }));
    // An int carries no what(), so the boundary has to catch it separately and log a general text.
    EXPECT_FALSE(common::RunInputHandler([] { throw 7; }));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "the handler failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "unknown exception"));
}
