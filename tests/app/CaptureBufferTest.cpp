/*
 * Appends blocks of samples to a CaptureBuffer and checks the position, the full flag and the
 * contents of the clip it writes into. The test keeps its own pointer to that clip, so it sees the
 * samples as they arrive.
 */
#include <gtest/gtest.h>

#include "app/qt/CaptureBuffer.h"

namespace toytrain::app {
namespace {

// Starts as silence, so a sample that was not written still reads 0.
platform::AudioClipPtr ClipOf(int samples) { return std::make_shared<platform::AudioClip>("Microphone", 12000, 1, std::vector<float>(samples, 0.0f)); }

TEST(CaptureBuffer, SamplesGoInOneAfterAnotherFromTheStart)
{
    const auto clip = ClipOf(5);
    CaptureBuffer buffer(clip, false);
    EXPECT_TRUE(buffer.Append(std::vector<float>{0.1f, 0.2f}));
    EXPECT_TRUE(buffer.Append(std::vector<float>{0.3f}));
    EXPECT_EQ(buffer.Position(), 3);
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0, 0}));
}

TEST(CaptureBuffer, ANonLoopingBufferIsFullAtItsEndAndDropsTheRest)
{
    const auto clip = ClipOf(3);
    CaptureBuffer buffer(clip, false);
    // Append returns false as soon as the end is reached, even though three of these four samples
    // were stored.
    EXPECT_FALSE(buffer.Append(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(buffer.IsFull());
    EXPECT_EQ(buffer.Position(), 3);
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_FALSE(buffer.Append(std::vector<float>{0.5f}));
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

TEST(CaptureBuffer, ALoopingBufferWrapsToItsStart)
{
    const auto clip = ClipOf(3);
    CaptureBuffer buffer(clip, true);
    // The fourth and fifth samples overwrite indexes 0 and 1, leaving 0.3 at index 2, where the
    // next write goes.
    EXPECT_TRUE(buffer.Append(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
    EXPECT_FALSE(buffer.IsFull());
    EXPECT_EQ(buffer.Position(), 2);
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.4f, 0.5f, 0.3f}));
}

TEST(CaptureBuffer, AnEmptyBufferTakesNothingAndIsFullAtOnce)
{
    CaptureBuffer buffer(ClipOf(0), false);
    EXPECT_FALSE(buffer.Append(std::vector<float>{0.1f}));
    CaptureBuffer looping(ClipOf(0), true);
    looping.Append(std::vector<float>{0.1f});
    EXPECT_EQ(looping.Position(), 0);
}

}  // namespace
}  // namespace toytrain::app
