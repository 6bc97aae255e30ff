#include <gtest/gtest.h>

#include <cstdio>

#include <QCoreApplication>

#include "PrivateBluez.h"

namespace toytrain::app::testing {
/// The one private bus of this test process.
PrivateBluez* privateBluez = nullptr;
}  // namespace toytrain::app::testing

// The private bus starts before anything could open the machine's system bus; without it no
// test runs.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    toytrain::app::testing::PrivateBluez bluez;
    QString error;
    if (!bluez.StartBus(error)) {
        std::fprintf(stderr, "No private bus: %s\n", qPrintable(error));
        return 1;
    }
    toytrain::app::testing::privateBluez = &bluez;
    const int status = RUN_ALL_TESTS();
    toytrain::app::testing::privateBluez = nullptr;
    return status;
}
