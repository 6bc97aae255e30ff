/*
 * Checks where DeskLayout::Place puts the phone window and the optional panel on a screen. Place
 * answers with bare window rectangles, so the tests grow them by frame and title bar before asking
 * whether they fit or overlap. The cases run from roomy desktops through a screen too narrow for
 * both windows to a screen or device shape without any size.
 */
#include <gtest/gtest.h>

#include "app/qml/DisplayMetrics.h"
#include "app/shell/DeskLayout.h"

namespace toytrain::app {
namespace {

constexpr QSize PanelSize(780, 720);
const QSize PhoneShape(DisplayMetrics::Phone.widthPixels, DisplayMetrics::Phone.heightPixels);
const QSize TabletShape(DisplayMetrics::Tablet.widthPixels, DisplayMetrics::Tablet.heightPixels);

/// The window with its frame and title bar, as the screen shows it.
QRect WithFrame(const QRect& window)
{
    // The title bar adds to the top only. adjusted moves each edge by a signed offset, so left and
    // top go down and right and bottom go up.
    return window.adjusted(-DeskLayout::FrameRoom, -DeskLayout::FrameRoom - DeskLayout::TitleRoom, DeskLayout::FrameRoom,
                           DeskLayout::FrameRoom);
}

bool SameShape(const QSize& window, const QSize& device)
{
    // Compares the ratios by cross-multiplying, which needs no division and leaves the height
    // about one pixel of rounding. For a 1920 x 1080 device, a window 1000 wide passes with height
    // 562 (difference 960, at most 1920) and fails with 561 (2880).
    return std::abs(window.width() * device.height() - window.height() * device.width()) <= device.width();
}

TEST(DeskLayout, ThePhoneAndThePanelSitSideBySideInsideTheAvailableAreaOfTheScreen)
{
    const struct {
        QRect available;
        QSize device;
        // A floor, not the exact width. The 1440 wide laptop has 660 left beside the 780 wide
        // panel before frames are taken off, and 560 is asked for.
        int leastPhoneWidth;
    } cases[] = {
        // A 1920 x 1080 desktop with a task bar, and the same to the right of another screen.
        {QRect(0, 0, 1920, 1040), PhoneShape, 1000},
        {QRect(1920, 0, 1920, 1040), PhoneShape, 1000},
        {QRect(0, 40, 1920, 1040), TabletShape, 1000},
        {QRect(0, 0, 2560, 1400), PhoneShape, 1650},
        {QRect(0, 0, 3840, 2100), PhoneShape, 2900},
        // A laptop: the phone gets what the panel leaves.
        {QRect(0, 0, 1440, 860), PhoneShape, 560},
    };
    for (const auto& c : cases) {
        const auto placement = DeskLayout::Place(c.available, c.device, PanelSize);
        // Stops the test here, since reading an empty optional below would be undefined.
        ASSERT_TRUE(placement.panel.has_value());
        const QRect phone = WithFrame(placement.phone);
        const QRect panel = WithFrame(*placement.panel);
        EXPECT_TRUE(c.available.contains(phone)) << c.available.x() << "+" << c.available.width();
        EXPECT_TRUE(c.available.contains(panel)) << c.available.x() << "+" << c.available.width();
        EXPECT_FALSE(phone.intersects(panel)) << c.available.width();
        EXPECT_LE(placement.phone.right(), placement.panel->left()) << "the panel is on the right";
        EXPECT_EQ(placement.panel->size(), PanelSize);
        EXPECT_TRUE(SameShape(placement.phone.size(), c.device)) << placement.phone.width() << "x" << placement.phone.height();
        EXPECT_GE(placement.phone.width(), c.leastPhoneWidth) << c.available.width();
        EXPECT_LE(placement.phone.width(), c.available.width() * DeskLayout::MostOfTheArea);
    }
}

TEST(DeskLayout, OnAScreenTooNarrowForBothThePanelOverlapsThePhoneButBothStayOnTheScreen)
{
    const QRect available(0, 0, 1024, 820);
    const auto placement = DeskLayout::Place(available, PhoneShape, PanelSize);
    ASSERT_TRUE(placement.panel.has_value());
    // Beside the 780 wide panel only 244 of the 1024 pixels remain, so the phone stops shrinking
    // at its minimum and the panel gives way by overlapping.
    EXPECT_EQ(placement.phone.width(), DeskLayout::MinimumPhoneWidth);
    EXPECT_TRUE(SameShape(placement.phone.size(), PhoneShape));
    EXPECT_TRUE(available.contains(WithFrame(placement.phone)));
    EXPECT_TRUE(available.contains(WithFrame(*placement.panel)));
    EXPECT_GT(placement.panel->left(), placement.phone.left()) << "the phone's left part stays in view";
}

TEST(DeskLayout, WithoutAPanelThePhoneTakesMostOfTheAreaInItsMiddle)
{
    const QRect available(0, 0, 1920, 1040);
    const auto placement = DeskLayout::Place(available, PhoneShape, std::nullopt);
    EXPECT_FALSE(placement.panel.has_value());
    EXPECT_TRUE(SameShape(placement.phone.size(), PhoneShape));
    // 85 % of the width would be 1632, which needs a height of 918 in the phone's shape; 85 % of
    // 1040 is 884, so the height decides.
    EXPECT_EQ(placement.phone.height(), 884) << "85 % of the height, which is the tighter";
    EXPECT_TRUE(available.contains(WithFrame(placement.phone)));
    EXPECT_NEAR(placement.phone.center().x(), available.center().x(), 1);
}

TEST(DeskLayout, AnEmptyScreenOrShapeGivesEmptyWindowsWithoutFailing)
{
    // QRect() has no width or height and QSize() is invalid, so each pair takes away one of the
    // two inputs the phone's size depends on. The panel keeps its fixed size in both.
    for (const auto& [available, device] : {std::pair{QRect(), PhoneShape}, std::pair{QRect(0, 0, 1920, 1040), QSize()}}) {
        const auto placement = DeskLayout::Place(available, device, PanelSize);
        EXPECT_TRUE(placement.phone.isEmpty());
        ASSERT_TRUE(placement.panel.has_value());
        EXPECT_EQ(placement.panel->size(), PanelSize);
    }
}

}  // namespace
}  // namespace toytrain::app
