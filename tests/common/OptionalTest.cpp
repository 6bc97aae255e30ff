/*
 * Pins down how an Optional is made, read and compared, including the exact texts of its two
 * errors. Of and Get throw when there is no value, while OfNullable, TryGet and GetOrElse cover
 * the same case without an error.
 */
#include "common/Optional.h"

#include <gtest/gtest.h>

#include <string>

using toytrain::common::ArgumentError;
using toytrain::common::InvalidOperationError;
using toytrain::common::Optional;

TEST(Optional, OfRefusesANullSourceWithItsText)
{
    int* none = nullptr;
    try {
        (void)Optional<int*>::Of(none);
        // Reached only when Of returns normally; an error of another type escapes the catch and
        // fails the test too.
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(),
                     "Source is null. Call 'Optional.OfNullable' if you want to create an empty Optional from a "
                     "potentially null source.");
    }
    EXPECT_FALSE(Optional<int*>::OfNullable(none).IsPresent());
}

TEST(Optional, GetOnAnEmptyOneFailsWithItsText)
{
    try {
        (void)Optional<std::string>::Empty().Get();
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Cannot call get on empty Optional. Call 'Optional.GetOrElse' to provide an alternative.");
    }
}

TEST(Optional, TryGetAndGetOrElseGiveTheValueOrTheAlternative)
{
    auto full = Optional<int>::Of(7);
    int out = 0;
    EXPECT_TRUE(full.TryGet(out));
    EXPECT_EQ(out, 7);
    EXPECT_EQ(full.GetOrElse(3), 7);

    auto empty = Optional<int>::Empty();
    // Cleared so that the 7 read from the full Optional cannot carry over into the check on the
    // empty one.
    out = 0;
    EXPECT_FALSE(empty.TryGet(out));
    EXPECT_EQ(out, 0);
    EXPECT_EQ(empty.GetOrElse(3), 3);
}

TEST(Optional, TwoAreEqualWhenBothAreEmptyOrHoldEqualValues)
{
    EXPECT_EQ(Optional<int>::Empty(), Optional<int>::Empty());
    EXPECT_EQ(Optional<int>::Of(2), Optional<int>::Of(2));
    EXPECT_NE(Optional<int>::Of(2), Optional<int>::Of(3));
    EXPECT_NE(Optional<int>::Of(2), Optional<int>::Empty());
}
