/*
 * Checks the simulated loop of track: which layouts the constructor refuses and in what words, how
 * the next tag is found in both directions, and what the default layout holds. The tests build
 * their own Track objects, so no state passes between them. The first two walk tables of cases;
 * the last takes part of its expected codes from EngineCatalogue.
 */
#include "sim/Track.h"

#include <gtest/gtest.h>

#include <set>

#include "common/Errors.h"
#include "sim/EngineCatalogue.h"

namespace toytrain::sim {
namespace {

TEST(Track, RefusesALayoutTheEngineCouldNotRunOn)
{
    struct Case {
        const char* what;
        double length;
        std::vector<Track::Tag> tags;
        const char* message;
    };
    // A position must lie in [0, length), so 5.0 on a 5 m loop is refused. 5.0 - 1e-9 passes that
    // range but lies 1e-9 m from the tag at 0 across the closing point, which counts as the same
    // place.
    const Case cases[] = {
        {"no length", 0.0, {}, "A track needs a positive length, not 0 m."},
        {"a tag before the start", 5.0, {{-0.5, 77}}, "Tag DepotEntry at -0.5 m lies off a loop of 5 m."},
        {"a tag at the end, which is the start", 5.0, {{5.0, 2}}, "Tag StopTag at 5 m lies off a loop of 5 m."},
        {"two tags at one place", 5.0, {{1.0, 2}, {3.0, 84}, {1.0, 3}}, "Tags StopTag and ReverseTag lie at one place, 1 m."},
        {"two tags where the loop closes", 5.0, {{0.0, 2}, {5.0 - 1e-9, 3}},
         "Tags ReverseTag and StopTag lie at one place where the loop closes."},
        {"83 is no tag", 5.0, {{1.0, 83}}, "83 is no tag the engine reads."},
        {"nor is 4", 5.0, {{1.0, 4}}, "4 is no tag the engine reads."},
    };
    for (const auto& c : cases) {
        try {
            // Only the constructor matters, so the temporary is dropped at once. Reaching the next
            // line means that nothing was thrown.
            Track(c.length, c.tags);
            ADD_FAILURE() << c.what;
        } catch (const common::ArgumentError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
}

TEST(Track, TheNextTagAheadIsFoundInEitherDirectionAcrossTheStartOfTheLoop)
{
    const Track track(10.0, {{8.0, 3}, {2.0, 1}, {5.0, 84}});
    struct Case {
        double position;
        bool forward;
        std::uint8_t code;
        double metres;
    };
    // Forward from 9.0 it is 1 m to the end and 2 m more to the tag at 2.0, so 3.0. Backward from
    // 1.0 it is 1 m to the start and 2 m back to 8.0. From 2.0 the tag underneath is passed over
    // and 84 is found at 5.0.
    const Case cases[] = {
        {0.0, true, 1, 2.0},   {2.5, true, 84, 2.5},  {9.0, true, 1, 3.0},  {2.0, true, 84, 3.0},
        {0.0, false, 3, 2.0},  {4.0, false, 1, 2.0},  {1.0, false, 3, 3.0}, {5.0, false, 1, 3.0},
    };
    for (const auto& c : cases) {
        const auto ahead = track.NextTag(c.position, c.forward);
        ASSERT_TRUE(ahead) << c.position;
        EXPECT_EQ(track.Tags()[ahead->index].code, c.code) << c.position << (c.forward ? " forward" : " backward");
        EXPECT_DOUBLE_EQ(ahead->metres, c.metres) << c.position << (c.forward ? " forward" : " backward");
    }
    EXPECT_EQ(track.NameOf(0), "StationTag");
    const Track lonely(3.0, {{1.0, 2}});
    EXPECT_DOUBLE_EQ(lonely.NextTag(1.0, true)->metres, 3.0) << "the tag under the engine is a lap away";
    EXPECT_FALSE(Track(3.0, {}).NextTag(1.0, true));
}

TEST(Track, TheDefaultLayoutHasEveryAccessoryAndEveryPlainTagInOrder)
{
    const Track track = Track::DefaultLayout();
    std::set<std::uint8_t> codes;
    // Below every valid position, so a first tag at 0 would still pass the strict comparison.
    double previous = -1;
    for (const auto& tag : track.Tags()) {
        EXPECT_GT(tag.position, previous);
        previous = tag.position;
        codes.insert(tag.code);
    }
    std::set<std::uint8_t> expected = {1, 2, 3, 7, 12};
    for (int tag = 77; tag <= 91; ++tag)
        if (EngineCatalogue::IsTag(static_cast<std::uint8_t>(tag))) expected.insert(static_cast<std::uint8_t>(tag));
    EXPECT_EQ(codes, expected);
    // The set drops duplicates, so equal sizes show that no code is laid twice.
    EXPECT_EQ(track.Tags().size(), expected.size());
}

}  // namespace
}  // namespace toytrain::sim
