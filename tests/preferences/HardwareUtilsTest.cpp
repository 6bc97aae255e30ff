/*
 * Checks how display size, layout choice, platform and model are derived from the device that a
 * Harness supplies. Each test changes the fake device and then asks the static HardwareUtils
 * functions. The layout choice is remembered after its first use, while the display sides, the
 * platform and the model are expected to follow the device, so the order of changes and reads
 * matters for the layout only.
 */
#include "preferences/HardwareUtils.h"

#include <gtest/gtest.h>

#include "testing/Harness.h"

using toytrain::engine::testing::Harness;
using toytrain::platform::PlatformKind;
using toytrain::preferences::HardwareUtils;

TEST(HardwareUtils, DisplayHeightAndLayoutFollowTheDisplaysSmallerSideAndDensity)
{
    // The height is the smaller side divided by the density: 1080 / 480 is 2.25 inches, a phone,
    // while 900 / 300 is exactly 3 and already a tablet. A density of 0 or 0.5 leaves 1080
    // undivided, yet the two differ in layout: 0 gives a phone, 0.5 a tablet.
    const struct {
        int width, height;
        float dpi;
        float inches;
        bool phone;
    } cases[] = {
        {1080, 1920, 480, 2.25f, true},
        {1080, 1920, 320, 3.375f, false},
        {1920, 1080, 320, 3.375f, false},
        {900, 1600, 300, 3.0f, false},
        {1080, 1920, 0, 1080.0f, true},
        {1080, 1920, 0.5f, 1080.0f, false},
    };
    for (const auto& c : cases) {
        // A new harness for each row, because a layout choice kept from the row before would hide
        // this row's values.
        Harness harness;
        harness.Device().displayWidth = c.width;
        harness.Device().displayHeight = c.height;
        harness.Device().dpi = c.dpi;
        EXPECT_FLOAT_EQ(HardwareUtils::DisplayHeightInInch(), c.inches) << c.width << "x" << c.height << "@" << c.dpi;
        EXPECT_EQ(HardwareUtils::UsePhoneLayout(), c.phone) << c.width << "x" << c.height << "@" << c.dpi;
        EXPECT_EQ(HardwareUtils::UseTabletLayout(), !c.phone);
    }
}

TEST(HardwareUtils, TheLayoutChoiceIsMadeOnceAndReplacedOnlyByWritingIt)
{
    Harness harness;
    harness.Device().dpi = 480;
    EXPECT_TRUE(HardwareUtils::UsePhoneLayout());
    // The lower density comes after the first read and must not change the answer; only the
    // explicit write below does.
    harness.Device().dpi = 160;
    EXPECT_TRUE(HardwareUtils::UsePhoneLayout());
    HardwareUtils::SetUsePhoneLayout(false);
    EXPECT_TRUE(HardwareUtils::UseTabletLayout());
}

TEST(HardwareUtils, AWrittenChoiceBeforeTheFirstReadIsKept)
{
    Harness harness;
    harness.Device().dpi = 480;
    // Writing first must keep the later read from working out a phone layout from the density.
    HardwareUtils::SetUsePhoneLayout(false);
    EXPECT_FALSE(HardwareUtils::UsePhoneLayout());
}

TEST(HardwareUtils, SidesAndAspectRatioComeFromTheDisplay)
{
    Harness harness;
    harness.Device().displayWidth = 1920;
    harness.Device().displayHeight = 1080;
    EXPECT_EQ(HardwareUtils::SmallestScreenDimension(), 1080);
    EXPECT_EQ(HardwareUtils::BiggestScreenDimension(), 1920);
    EXPECT_NEAR(HardwareUtils::AspectRatioInLandscape(), 1920.0f / 1080.0f, 1e-6);
    // A side of zero or less gives the fixed ratio 1.333 instead of a division by zero or a
    // negative ratio.
    for (auto [width, height] : {std::pair{0, 1920}, std::pair{1080, 0}, std::pair{-5, 100}}) {
        harness.Device().displayWidth = width;
        harness.Device().displayHeight = height;
        EXPECT_FLOAT_EQ(HardwareUtils::AspectRatioInLandscape(), 1.333f) << width << "x" << height;
    }
}

TEST(HardwareUtils, PlatformChecksFollowThePlatformTheDeviceReports)
{
    Harness harness;
    const struct {
        PlatformKind kind;
        bool android, ios, desktop;
    } cases[] = {
        {PlatformKind::Android, true, false, false},
        {PlatformKind::IOS, false, true, false},
        {PlatformKind::Desktop, false, false, true},
    };
    for (const auto& c : cases) {
        // One harness serves all rows, since the platform is looked up anew at each call.
        harness.Device().platform = c.kind;
        EXPECT_EQ(HardwareUtils::IsAndroid(), c.android);
        EXPECT_EQ(HardwareUtils::IsAndroidDevice(), c.android);
        EXPECT_EQ(HardwareUtils::IsiOS(), c.ios);
        EXPECT_EQ(HardwareUtils::IsDesktop(), c.desktop);
        EXPECT_FALSE(HardwareUtils::IsEditor());
        EXPECT_FALSE(HardwareUtils::IsWebGL());
    }
}

TEST(HardwareUtils, TheDeviceModelIsComparedTrimmedAndExactly)
{
    Harness harness;
    // Spaces and line ends around the reported model are ignored, but case counts and a mere
    // prefix is not a match.
    harness.Device().model = "  SM-T510\r\n";
    EXPECT_TRUE(HardwareUtils::IsDeviceModel("SM-T510"));
    EXPECT_FALSE(HardwareUtils::IsDeviceModel("sm-t510"));
    EXPECT_FALSE(HardwareUtils::IsDeviceModel("SM-T51"));
}
