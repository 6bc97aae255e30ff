/*
 * Checks that DisplayMetrics turns a device profile and a window size into pixels per millimetre,
 * and that it signals a change only when the size differs.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/qml/DisplayMetrics.h"

namespace toytrain::app {
namespace {

TEST(DisplayMetrics, AMillimetreOfTheDeviceScalesWithTheWindowThatShowsIt)
{
    const struct {
        DisplayMetrics::Profile profile;
        qreal width, height, pixelsPerMm;
    } cases[] = {
        {DisplayMetrics::Phone, 1920, 1080, 420 / 25.4},
        {DisplayMetrics::Phone, 960, 540, 210 / 25.4},
        // A window wider than the phone shows the phone's height in full.
        {DisplayMetrics::Phone, 1920, 540, 210 / 25.4},
        {DisplayMetrics::Tablet, 1024, 768, 132 / 25.4},
    };
    for (const auto& c : cases) {
        DisplayMetrics metrics(c.profile);
        metrics.setWindowSize(c.width, c.height);
        EXPECT_NEAR(metrics.pixelsPerMm(), c.pixelsPerMm, 1e-9) << c.width << "x" << c.height;
        // The safe area is the whole window, also where the window is wider than the device's
        // shape.
        EXPECT_EQ(metrics.safeArea(), QRectF(0, 0, c.width, c.height));
    }
}

TEST(DisplayMetrics, APhoneAndATabletHaveTheirShapeAndKind)
{
    EXPECT_FALSE(DisplayMetrics(DisplayMetrics::Phone).isTablet());
    EXPECT_TRUE(DisplayMetrics(DisplayMetrics::Tablet).isTablet());
    // Heights of 2.6 and 5.8 inches: a phone and a tablet to the device-facts rule (3 inches).
    EXPECT_LT(DisplayMetrics::Phone.heightPixels / DisplayMetrics::Phone.dpi, 3.0);
    EXPECT_GT(DisplayMetrics::Tablet.heightPixels / DisplayMetrics::Tablet.dpi, 3.0);
}

TEST(DisplayMetrics, OnlyARealResizeIsAChange)
{
    DisplayMetrics metrics(DisplayMetrics::Phone);
    QSignalSpy changed(&metrics, &DisplayMetrics::changed);
    // A new object already has the phone's own size, so setting 1920 x 1080 must stay silent; 1280
    // x 720 is the first real change.
    metrics.setWindowSize(1920, 1080);
    EXPECT_EQ(changed.count(), 0);
    metrics.setWindowSize(1280, 720);
    EXPECT_EQ(changed.count(), 1);
}

}  // namespace
}  // namespace toytrain::app
