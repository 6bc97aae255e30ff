/*
 * Checks how QtMicrophone turns captured bytes into mono samples, and how it behaves when the
 * named device does not exist. The conversion is tested on bytes made in memory, so it needs no
 * microphone.
 */
#include <gtest/gtest.h>

#include <QMediaDevices>

#include "app/qt/QtMicrophone.h"
#include "common/Log.h"

namespace toytrain::app {
namespace {

QAudioFormat FormatOf(QAudioFormat::SampleFormat sampleFormat, int channels)
{
    QAudioFormat format;
    format.setSampleFormat(sampleFormat);
    format.setChannelCount(channels);
    format.setSampleRate(48000);
    return format;
}

// Copies the values as raw bytes in the machine's own order, as a capture would deliver them.
// QByteArray takes its own copy, so the list may go afterwards.
template <typename T>
QByteArray BytesOf(std::initializer_list<T> values)
{
    return QByteArray(reinterpret_cast<const char*>(std::data(values)), static_cast<qsizetype>(values.size() * sizeof(T)));
}

TEST(QtMicrophone, CapturedFramesOfAnyFormatBecomeMonoFloats)
{
    // 16-bit values are divided by 32768, so 16384 becomes 0.5, and averaged with a silent second
    // channel it gives 0.25. Unsigned 8-bit audio has its zero at 128. In the last row the 5 has
    // no partner for the second channel and is dropped.
    const struct {
        const char* what;
        QByteArray bytes;
        QAudioFormat format;
        std::vector<float> mono;
    } cases[] = {
        {"16-bit mono", BytesOf<qint16>({0, 16384, -32768}), FormatOf(QAudioFormat::Int16, 1), {0.0f, 0.5f, -1.0f}},
        {"16-bit stereo is averaged", BytesOf<qint16>({16384, 0, -16384, -16384}), FormatOf(QAudioFormat::Int16, 2),
         {0.25f, -0.5f}},
        {"float stereo", BytesOf<float>({1.0f, 0.5f}), FormatOf(QAudioFormat::Float, 2), {0.75f}},
        {"8-bit unsigned", BytesOf<quint8>({128, 0}), FormatOf(QAudioFormat::UInt8, 1), {0.0f, -1.0f}},
        {"a cut frame at the end is left out", BytesOf<qint16>({16384, 0, 5}), FormatOf(QAudioFormat::Int16, 2), {0.25f}},
    };
    for (const auto& c : cases) {
        const auto mono = QtMicrophone::ToMono(c.bytes, c.format);
        ASSERT_EQ(mono.size(), c.mono.size()) << c.what;
        for (std::size_t i = 0; i < mono.size(); ++i) EXPECT_NEAR(mono[i], c.mono[i], 1.0 / 127) << c.what;  // 8-bit steps
    }
}

TEST(QtMicrophone, AMicrophoneThatIsNotThereRecordsNothingAndSaysSo)
{
    common::LogCapture log;
    QtMicrophone microphone;
    const auto clip = microphone.Start("No Such Microphone", false, 9, 12000);
    // A clip of the full length, 9 seconds or 108000 samples, is returned even though nothing
    // records into it.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frequency(), 12000);
    EXPECT_EQ(clip->SampleCount(), 9 * 12000);
    EXPECT_FALSE(microphone.IsRecording("No Such Microphone"));
    EXPECT_EQ(microphone.GetPosition("No Such Microphone"), 0);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "The microphone 'No Such Microphone' was not found; nothing is recorded."));
}

TEST(QtMicrophone, TheDevicesAreTheSystemsInputs)
{
    EXPECT_EQ(QtMicrophone().Devices().size(), static_cast<std::size_t>(QMediaDevices::audioInputs().size()));
}

}  // namespace
}  // namespace toytrain::app
