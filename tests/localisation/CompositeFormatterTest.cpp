/*
 * Checks numbered placeholders with optional alignment, the collapsing of doubled braces, and the
 * ArgumentError raised for a malformed format or an index without an argument.
 */
#include "localisation/CompositeFormatter.h"

#include <gtest/gtest.h>

#include "common/Errors.h"

using toytrain::common::ArgumentError;
using toytrain::localisation::CompositeFormatter;

TEST(CompositeFormatter, PlaceholdersTakeTheirArgumentsAndDoubledBracesCollapse)
{
    // A null expected text marks a format that must be refused. In "{{{0}}}" the outer pairs
    // become single braces around the argument.
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"Tap {0} now", "Tap <icon> now"},
        {"{1} before {0}", "second before <icon>"},
        {"{0}{0}", "<icon><icon>"},
        {"{{0}} stays", "{0} stays"},
        {"{{{0}}}", "{<icon>}"},
        {"[{1,8}]", "[  second]"},
        {"[{1,-8}]", "[second  ]"},
        {"[{1,3}]", "[second]"},
        {"{0:F2} ignores the format", "<icon> ignores the format"},
        {"{ 0}", nullptr},
        {"no items", "no items"},
        {"", ""},
    };
    for (const auto& c : cases) {
        if (c.expected) {
            EXPECT_EQ(CompositeFormatter::Format(c.format, {"<icon>", "second"}), c.expected) << c.format;
        } else {
            EXPECT_THROW(CompositeFormatter::Format(c.format, {"<icon>", "second"}), ArgumentError) << c.format;
        }
    }
}

TEST(CompositeFormatter, AlignmentCountsCharactersNotBytes)
{
    // "Öl" is two characters but three bytes in UTF-8, so width 4 needs two spaces; counting bytes
    // would add just one.
    EXPECT_EQ(CompositeFormatter::Format("[{0,4}]", {"Öl"}), "[  Öl]");
}

TEST(CompositeFormatter, MalformedFormatsAndMissingArgumentsAreRefused)
{
    for (const char* format : {"{0", "{", "}", "a } b", "{x}", "{1}", "{0,}", "{0:{}", "{-1}", "{9999999}"}) {
        EXPECT_THROW(CompositeFormatter::Format(format, {"only"}), ArgumentError) << format;
    }
}
