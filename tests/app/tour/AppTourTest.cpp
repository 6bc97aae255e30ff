/*
 * Checks the app's tour as data, without running it: the list of steps built for a simulator
 * panel, the frame budgets with and without a voice, and the rule for the smallest touch targets.
 * The two tests that build steps need a harness, a virtual radio and a panel on one of its engines
 * first, and then read the steps' fields or names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <QRegularExpression>

#include "app/panel/SimulatorPanel.h"
#include "app/tour/AppTour.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"

namespace toytrain::app {
namespace {

TEST(AppTour, EveryStepHasItsOwnNameFitForAFileAndAWayToEnd)
{
    // Declared first and so destroyed last, after the panel and the radio that are used under it.
    engine::testing::Harness harness;
    auto radio = std::make_shared<sim::VirtualRadio>();
    SimulatorPanel panel(radio, radio->AddEngine());

    const std::vector<TourStep> steps = AppTour::Steps(panel, [] {});

    ASSERT_FALSE(steps.empty());
    std::set<std::string> names;
    // Lower-case words and digits joined by single hyphens: "start-up" fits, while "Start",
    // "a--b", "-a" and an empty name do not.
    const QRegularExpression fileName("^[a-z0-9]+(-[a-z0-9]+)*$");
    for (const TourStep& step : steps) {
        // The insertion reports false for a name already in the set, so a repeated name fails here
        // and is printed.
        EXPECT_TRUE(names.insert(step.name).second) << step.name;
        EXPECT_TRUE(fileName.match(QString::fromStdString(step.name)).hasMatch()) << step.name;
        EXPECT_TRUE(step.until.holds) << step.name;
        EXPECT_GT(step.limitSeconds, 0) << step.name;
        if (step.action.kind == TourAction::Kind::Call) {
            EXPECT_TRUE(step.action.call) << step.name;
        }
        if (step.action.kind == TourAction::Kind::Drag) {
            EXPECT_FALSE(step.action.target.isEmpty() || step.action.dragTo.isEmpty()) << step.name;
        }
    }
    EXPECT_EQ(steps.front().name, "start-up");
    EXPECT_EQ(steps.back().name, "quit");
}

TEST(AppTour, WithoutAVoiceOnlyTheStepsThatRecordAreLeftOutAndItsBudgetIsSmaller)
{
    engine::testing::Harness harness;
    auto radio = std::make_shared<sim::VirtualRadio>();
    SimulatorPanel panel(radio, radio->AddEngine());

    std::vector<std::string> withVoice, withoutVoice;
    for (const TourStep& step : AppTour::Steps(panel, [] {}, true)) withVoice.push_back(step.name);
    for (const TourStep& step : AppTour::Steps(panel, [] {}, false)) withoutVoice.push_back(step.name);

    // Becomes the names with a voice minus those without, still in the tour's order, so the
    // comparison below checks the order too.
    std::vector<std::string> leftOut = withVoice;
    std::erase_if(leftOut, [&](const std::string& name) {
        return std::find(withoutVoice.begin(), withoutVoice.end(), name) != withoutVoice.end();
    });
    EXPECT_EQ(leftOut, (std::vector<std::string>{"echo-take", "echo-take-half-sent", "echo-take-on-engine", "reverb-take",
                                                 "reverb-take-on-engine", "take-begun", "take-paused", "take-dropped"}));
    // The other direction: the tour without a voice may not bring steps of its own.
    for (const std::string& name : withoutVoice) {
        EXPECT_NE(std::find(withVoice.begin(), withVoice.end(), name), withVoice.end()) << name;
    }
    EXPECT_EQ(AppTour::FrameBudget(true).framesPerPicture, AppTour::FrameBudget(false).framesPerPicture);
    EXPECT_LT(AppTour::FrameBudget(false).frames, AppTour::FrameBudget(true).frames);
}

TEST(AppTour, TargetsAreHeldTo12MmForChildrenAnd9MmOnTheParentsScreensWithTheLeverAsOneTarget)
{
    const Tour::TargetRule rule = AppTour::TargetRule();
    EXPECT_EQ(rule.minimumMm("MainMenuScreen"), 12.0);
    EXPECT_EQ(rule.minimumMm("InGameScreen"), 12.0);
    EXPECT_EQ(rule.minimumMm("EngineErrorOverlayScreen"), 12.0);
    EXPECT_EQ(rule.minimumMm("ParentalCheckOverlayScreen"), 9.0);
    EXPECT_EQ(rule.minimumMm("ParentalScreen"), 9.0);
    EXPECT_EQ(rule.minimumMm("ConfirmationOverlayScreen"), 9.0);
    EXPECT_EQ(rule.minimumMm("PageOverlayScreen"), 9.0);
    EXPECT_EQ(rule.tiles, QStringList{"leverPosition"});
}

}  // namespace
}  // namespace toytrain::app
