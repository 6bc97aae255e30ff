/*
 * Compares pairs of UUID texts, written short or in full, to pin down which of them name the same
 * UUID.
 */
#include "sim/GattUuid.h"

#include <gtest/gtest.h>

using toytrain::sim::GattUuid;

TEST(GattUuid, ShortFormsCaseAndBracesNameTheSameUuidAndNothingElseDoes)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // A short form stands for the first group of the Bluetooth base UUID, filled up with zeros:
    // 2A00 becomes 00002A00, which 10002A00 does not match. Malformed text equals nothing, so even
    // 2A0G compared with itself is false.
    for (const Case& c : {
             Case{"2A00", "00002A00-0000-1000-8000-00805F9B34FB", true},
             Case{"2a00", "00002A00-0000-1000-8000-00805f9b34fb", true},
             Case{"0000180A", "180a", true},
             Case{"{b11b0002-bf9b-4a20-ba07-9218fec577d7}", "B11B0002-BF9B-4A20-BA07-9218FEC577D7", true},
             Case{"2A00", "10002A00-0000-1000-8000-00805F9B34FB", false},
             Case{"B11B0002-BF9B-4A20-BA07-9218FEC577D7", "B11B0003-BF9B-4A20-BA07-9218FEC577D7", false},
             Case{"B11B0002-BF9B-4A20-BA07-9218FEC577D7 ", "B11B0002-BF9B-4A20-BA07-9218FEC577D7", false},
             Case{"2A0G", "2A0G", false},
             Case{"", "", false},
         })
        EXPECT_EQ(GattUuid::Same(c.a, c.b), c.same) << c.a << " / " << c.b;
}
