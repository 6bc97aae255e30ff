#include "ui/remotecontrol/ViewFrame.h"

#include <gtest/gtest.h>

#include <vector>

using toytrain::engine::Vector2;
using toytrain::remotecontrol::ViewFrame;

TEST(ViewFrameTest, TheViewsTopLeftDownwardPointsAreTheFramesCentredUpwardOnes)
{
    const ViewFrame frame(100, 500);
    struct Case {
        Vector2 view;
        Vector2 frame;
    };
    const std::vector<Case> cases{
        {{50, 250}, {0, 0}},       // centre
        {{0, 0}, {-50, 250}},      // top-left corner
        {{100, 500}, {50, -250}},  // bottom-right corner
        {{50, 25}, {0, 225}},      // near the top: y up is positive
        {{80, 475}, {30, -225}},   // near the bottom
        {{-20, -100}, {-70, 350}}, // outside the frame
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frame.FromView(c.view), c.frame) << c.view.x << ", " << c.view.y;
        EXPECT_EQ(frame.ToView(c.frame), c.view) << c.frame.x << ", " << c.frame.y;
    }
}
