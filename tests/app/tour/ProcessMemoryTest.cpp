/*
 * Checks how memory figures are read from a kernel status text, with made-up texts for the parsing
 * and the running test process for the real thing. A reading is given only when both the resident
 * and the peak figure can be read.
 */
#include <gtest/gtest.h>

#include "app/tour/ProcessMemory.h"

namespace toytrain::app {
namespace {

TEST(ProcessMemory, ReadsTheResidentAndPeakFiguresFromTheKernelsStatus)
{
    // The peak must come from VmHWM; VmPeak is there with another number to show a mix-up.
    const auto memory = ProcessMemory::FromStatus("Name:\ttoytrain-app\n"
                                                  "VmPeak:\t 1234567 kB\n"
                                                  "VmHWM:\t  121960 kB\n"
                                                  "VmRSS:\t   95232 kB\n"
                                                  "RssAnon:\t   60000 kB\n");
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->residentKb, 95232);
    EXPECT_EQ(memory->peakKb, 121960);
    // 95232 kB / 1024 = 93 MB exactly.
    EXPECT_DOUBLE_EQ(ProcessMemory::Megabytes(memory->residentKb), 93.0);
}

TEST(ProcessMemory, AStatusWithoutBothFiguresOrWithBrokenOnesGivesNothing)
{
    // In turn: nothing at all, one figure without the other, a word for a number, a wrong unit, a
    // longer key that merely begins with VmRSS, and a negative figure.
    for (const char* status : {"", "VmRSS:\t 95232 kB\n", "VmHWM:\t 121960 kB\n",
                               "VmHWM:\t 121960 kB\nVmRSS:\t many kB\n", "VmHWM:\t 121960 kB\nVmRSS:\t 95232 MB\n",
                               "VmHWM:\t 121960 kB\nVmRSSx:\t 95232 kB\n", "VmHWM:\t 121960 kB\nVmRSS:\t -5 kB\n"}) {
        EXPECT_FALSE(ProcessMemory::FromStatus(status)) << status;
    }
}

TEST(ProcessMemory, ThisProcessHoldsSomeMemoryAndNeverMoreNowThanAtItsPeak)
{
    const auto memory = ProcessMemory::OfThisProcess();
    ASSERT_TRUE(memory);
    EXPECT_GT(memory->residentKb, 0);
    EXPECT_LE(memory->residentKb, memory->peakKb);
}

}  // namespace
}  // namespace toytrain::app
