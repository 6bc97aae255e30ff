/*
 * Gives an enumeration in a foreign namespace a name table and checks printing, formatting and
 * parsing through it. Values missing from the table fall back to their number.
 */
#include "common/EnumNames.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "common/Log.h"

namespace toytrain::fixture {

// Unnamed is left out of the table below, so it prints as 9.
enum class Colour { Red = 1, Green = 2, Unnamed = 9 };
TOYTRAIN_ENUM_NAMES(Colour, "Colour");

std::span<const common::EnumName<Colour>> NameTable(Colour)
{
    using E = Colour;
    // Static storage keeps the returned span valid after the function ends.
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Red),
        TOYTRAIN_NAMED(Green),
    };
    return entries;
}

}  // namespace toytrain::fixture

namespace toytrain::common {
namespace {

using fixture::Colour;

TEST(EnumNamesTest, AnEnumerationOfAnyNamespacePrintsAndParsesByItsTable)
{
    EXPECT_EQ(fixture::ToString(Colour::Green), "Green");
    EXPECT_EQ(ToString(Colour::Unnamed), "9");
    EXPECT_EQ(fmt::format("{0} and {1}", Colour::Red, Colour::Unnamed), "Red and 9");
    EXPECT_EQ(TryParseEnum<Colour>("Red"), Colour::Red);
    // Parsing is case-sensitive.
    EXPECT_EQ(TryParseEnum<Colour>("red"), std::nullopt);
    EXPECT_EQ(EnumTypeNameOf<Colour>(), "Colour");
    EXPECT_EQ(EnumEntries<Colour>().size(), 2u);
}

}  // namespace
}  // namespace toytrain::common
