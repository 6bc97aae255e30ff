#include <gtest/gtest.h>

#include <QGuiApplication>

// The backends need an application object (and windows the offscreen platform provides).
int main(int argc, char** argv)
{
    // Headless also when run by hand or listed by the build.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
