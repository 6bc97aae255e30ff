/*
 * Checks what QtDevice reports about the language, the window, the screen and the platform, and
 * how it refuses what a desktop cannot do. Tests that need no window pass a null one.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QWindow>

#include "app/qt/QtDevice.h"
#include "common/Errors.h"
#include "common/Log.h"

namespace toytrain::app {
namespace {

TEST(QtDevice, TheLanguageIsNamedInEnglishAsTheDeviceReportsIt)
{
    // The territory matters only for Chinese here: TW gives Traditional and CN Simplified, while
    // the other names carry no region.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"de_DE", "German"},       {"en_GB", "English"},          {"ja_JP", "Japanese"},
        {"sv_SE", "Swedish"},      {"zh_TW", "Chinese (Traditional)"}, {"zh_CN", "Chinese (Simplified)"},
    };
    for (const auto& c : cases) EXPECT_EQ(QtDevice::LanguageOf(QLocale(c.locale)), c.language) << c.locale;
}

TEST(QtDevice, TheDefaultLocaleIsTheDevicesLanguage)
{
    // The default locale is shared by the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    const QLocale before;
    QLocale::setDefault(QLocale("fr_FR"));
    EXPECT_EQ(QtDevice(nullptr).Language(), "French");
    QLocale::setDefault(before);
}

TEST(QtDevice, TheWholeWindowIsTheSafeArea)
{
    QWindow window;
    window.resize(640, 360);
    const QtDevice device(&window);
    const auto area = device.SafeArea();
    // The window is sized in logical pixels but the area is in device pixels: at a ratio of 2,
    // 640x360 becomes 1280x720.
    const qreal ratio = window.devicePixelRatio();
    EXPECT_EQ(area.x, 0);
    EXPECT_EQ(area.y, 0);
    EXPECT_EQ(area.width, static_cast<float>(640 * ratio));
    EXPECT_EQ(area.height, static_cast<float>(360 * ratio));
}

TEST(QtDevice, TheDisplayIsTheWindowsScreen)
{
    QWindow window;
    const QtDevice device(&window);
    EXPECT_EQ(device.Platform(), platform::PlatformKind::Desktop);
    EXPECT_GT(device.DisplayWidth(), 0);
    EXPECT_GT(device.DisplayHeight(), 0);
    EXPECT_GT(device.Dpi(), 0);
}

TEST(QtDevice, TheAndroidApiLevelCannotBeReadOnADesktop)
{
    EXPECT_THROW(QtDevice(nullptr).AndroidApiLevel(), common::PlatformNotSupportedError);
}

TEST(QtDevice, AnAddressThatIsNoWebAddressIsNotOpened)
{
    common::LogCapture log;
    QtDevice(nullptr).OpenUrl("help page");
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Cannot open 'help page': it is not a web address."));
}

}  // namespace
}  // namespace toytrain::app
