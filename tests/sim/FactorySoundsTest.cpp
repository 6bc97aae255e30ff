/*
 * Holds the table of built-in sounds against the catalogue of slots and bundles, so that a slot
 * added to one and forgotten in the other is noticed.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "sim/EngineCatalogue.h"
#include "sim/FactorySounds.h"

namespace toytrain::sim {
namespace {

TEST(FactorySounds, CoverTheDrivingSoundsAndEveryBundleSlotAndNoRecordingSlot)
{
    std::vector<std::uint8_t> expected = {15, 16, 17, 21, 25};
    for (int bundle = 1; bundle <= EngineCatalogue::BundleCount; ++bundle)
        for (auto slot : EngineCatalogue::BundleSlots(bundle)) expected.push_back(slot);
    // Only the expectation is sorted. The table has to list its slots in ascending order already,
    // and a duplicate would fail the comparison too.
    std::sort(expected.begin(), expected.end());

    std::vector<std::uint8_t> slots;
    for (const auto& sound : FactorySounds::All()) {
        EXPECT_TRUE(EngineCatalogue::IsSoundSlot(sound.slot)) << int(sound.slot);
        EXPECT_FALSE(EngineCatalogue::IsRecordingSlot(sound.slot)) << int(sound.slot);
        EXPECT_GT(sound.seconds, 0.5) << sound.name;
        EXPECT_LT(sound.seconds, 3.0) << sound.name;
        slots.push_back(sound.slot);
    }
    EXPECT_EQ(slots, expected);
}

// Slots the user records into have no fixed length, so they give no value rather than zero.
TEST(FactorySounds, HaveNoLengthForRecordingAndUnknownSlots)
{
    EXPECT_EQ(FactorySounds::Seconds(135), std::nullopt);
    EXPECT_EQ(FactorySounds::Seconds(215), std::nullopt);
    EXPECT_EQ(FactorySounds::Seconds(0), std::nullopt);
    EXPECT_DOUBLE_EQ(*FactorySounds::Seconds(173), 1.4);
}

}  // namespace
}  // namespace toytrain::sim
