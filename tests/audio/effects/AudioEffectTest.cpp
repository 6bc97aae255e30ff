/*
 * Covers the choice of effect for a sound target, the silence cut, normalisation and the rack that
 * chains effects. SilenceCut exposes the base class's cut, and MarkingEffect logs each call so
 * that order and intermediate lengths can be seen. Tests that need a reverb use ReverbSceneTest,
 * whose scene supplies the impulse response that the reverb looks up when it is built. The closing
 * tests run whole takes through the real rack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "audio/effects/AudioEffect.h"
#include "audio/effects/AudioEffectsRack.h"
#include "audio/effects/ConvolutionReverb.h"
#include "audio/effects/EchoEffect.h"
#include "audio/effects/NormalizationEffect.h"
#include "audio/effects/ReverbSettings.h"
#include "audio/effects/TimeVaryingDelayEffect.h"
#include "common/Errors.h"
#include "engine/SceneManager.h"
#include "testing/Harness.h"

namespace toytrain::effects {
namespace {

using SoundTarget = AudioEffect::SoundTarget;

/// Makes the silence cut reachable from the tests.
class SilenceCut : public AudioEffect {
public:
    std::vector<float> Apply(const std::vector<float>& data) override { return CutoffSilence(data); }
};

/// Records the input it saw and appends one sample.
class MarkingEffect : public AudioEffect {
public:
    MarkingEffect(std::vector<std::string>& calls, std::string name, float mark)
        : _calls(calls), _name(std::move(name)), _mark(mark) {}
    std::vector<float> Apply(const std::vector<float>& data) override
    {
        _calls.push_back(_name + ":" + std::to_string(data.size()));
        auto out = data;
        out.push_back(_mark);
        return out;
    }

private:
    // The log is held by reference, so the caller's vector must outlive the effect.
    std::vector<std::string>& _calls;
    std::string _name;
    float _mark;
};

class ReverbSceneTest : public ::testing::Test {
protected:
    ReverbSceneTest()
    {
        engine::SceneManager::RegisterScene("Reverb", [](engine::Scene& scene) {
            std::vector<float> response(4000, 0.0f);
            // The response is a single unit impulse, which adds no spread of echoes to what the
            // tests measure.
            response[0] = 1.0f;
            scene.Add<ReverbSettings>(std::make_shared<platform::AudioClip>("Impulse", 12000, 1, response));
        });
        engine::SceneManager::LoadScene("Reverb");
        harness.RunFrames(1);
    }

    // As a member, the harness exists before the constructor body registers and loads the scene.
    engine::testing::Harness harness;
};

TEST(AudioEffectTest, OnlyTheCanyonTunnelAndTheMoonlitAccessoriesHaveAnEffect)
{
    engine::testing::Harness harness;
    for (auto target : {SoundTarget::Forward, SoundTarget::Station, SoundTarget::Horn, SoundTarget::DepotEntry,
                        SoundTarget::MoonlitPlatform, SoundTarget::AllSoundTargets}) {
        // The pointer starts out filled, so the null check below shows that a refused target also
        // clears what the caller passed in.
        std::unique_ptr<AudioEffect> effect = std::make_unique<SilenceCut>();
        EXPECT_FALSE(AudioEffect::TryGetEffect(target, effect)) << static_cast<int>(target);
        EXPECT_EQ(effect, nullptr);
    }
    std::unique_ptr<AudioEffect> echo;
    ASSERT_TRUE(AudioEffect::TryGetEffect(SoundTarget::CanyonActionTunnel, echo));
    EXPECT_NE(dynamic_cast<EchoEffect*>(echo.get()), nullptr);
}

TEST_F(ReverbSceneTest, TheMoonlitStationAndTheDuskTunnelGetDelayReverbAndNormalisationInThatOrder)
{
    for (auto target : {SoundTarget::MoonlitStation, SoundTarget::DuskTunnel}) {
        std::unique_ptr<AudioEffect> effect;
        ASSERT_TRUE(AudioEffect::TryGetEffect(target, effect));
        auto* rack = dynamic_cast<AudioEffectsRack*>(effect.get());
        ASSERT_NE(rack, nullptr);
        ASSERT_EQ(rack->Effects().size(), 3u);
        EXPECT_NE(dynamic_cast<TimeVaryingDelayEffect*>(rack->Effects()[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<ConvolutionReverb*>(rack->Effects()[1].get()), nullptr);
        EXPECT_NE(dynamic_cast<NormalizationEffect*>(rack->Effects()[2].get()), nullptr);
    }
}

TEST(AudioEffectTest, ARackWithoutReverbSettingsCannotBeBuilt)
{
    // No scene with ReverbSettings is loaded here, so building the rack fails with an exception
    // instead of returning false.
    engine::testing::Harness harness;
    std::unique_ptr<AudioEffect> effect;
    EXPECT_THROW(AudioEffect::TryGetEffect(SoundTarget::DuskTunnel, effect), common::InvalidOperationError);
}

// The cut keeps the samples before the last loud one, with a floor of 11999. Input shorter than
// that floor still loses its last sample, so 5 samples become 4.
TEST(AudioEffectTest, TheSilenceCutDropsEverythingFromTheLastLoudSampleButKeepsAtLeast11999)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<float> input;
        std::size_t expectedLength;
    };
    std::vector<Case> cases;
    {
        std::vector<float> loudAt20000(30000, 0.0f);
        loudAt20000[20000] = 0.5f;
        // A value of exactly 0.0025 is not loud, so index 20000 remains the last loud sample and
        // the expected length is 20000.
        loudAt20000[25000] = 0.0025f;
        cases.push_back({"last loud sample at 20000", loudAt20000, 20000});
    }
    cases.push_back({"long silence", std::vector<float>(50000, 0.001f), 11999});
    cases.push_back({"not-a-number is silent", std::vector<float>(50000, nan), 11999});
    cases.push_back({"a negative loud sample counts", [] {
                         std::vector<float> v(40000, 0.0f);
                         // Loudness is judged by magnitude: -0.0026 lies just beyond the
                         // threshold.
                         v[30000] = -0.0026f;
                         return v;
                     }(),
                     30000});
    // All samples are loud, so the last loud one is at index 11999 and is itself dropped.
    cases.push_back({"short input loses one sample", std::vector<float>(12000, 0.9f), 11999});
    cases.push_back({"very short input", std::vector<float>(5, 0.0f), 4});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto output = SilenceCut().Apply(c.input);
        ASSERT_EQ(output.size(), c.expectedLength);
        // NaN never equals itself, so plain comparison would fail on the not-a-number case.
        EXPECT_TRUE(std::equal(output.begin(), output.end(), c.input.begin(),
                               [](float a, float b) { return std::isnan(a) ? std::isnan(b) : a == b; }));
    }
}

TEST(AudioEffectTest, NormalisationScalesTheLoudestSampleToOne)
{
    // The peak is found by magnitude: -0.5 is the loudest, so each sample is doubled and keeps its
    // sign.
    EXPECT_EQ(NormalizationEffect().Apply({0.25f, -0.5f, 0.1f}), (std::vector<float>{0.5f, -1.0f, 0.2f}));
    EXPECT_EQ(NormalizationEffect().Apply({0.2f, -0.1f}), (std::vector<float>{1.0f, -0.5f}));
}

TEST(AudioEffectTest, NormalisingSilenceGivesNotANumber)
{
    // A peak of 0 gives no usable gain, so the samples become NaN instead of staying 0. Callers
    // must expect this for silent takes.
    for (float sample : NormalizationEffect().Apply(std::vector<float>(10, 0.0f))) EXPECT_TRUE(std::isnan(sample));
}

TEST(AudioEffectTest, ARackPassesEachOutputToTheNextEffectAndCutsTheLast)
{
    std::vector<std::string> calls;
    std::vector<std::unique_ptr<AudioEffect>> stages;
    // This mark lands at index 20000 and is loud; the second one lands at 20001 and is silent. The
    // cut therefore falls at 20000 and removes both.
    stages.push_back(std::make_unique<MarkingEffect>(calls, "first", 0.5f));
    stages.push_back(std::make_unique<MarkingEffect>(calls, "second", 0.0f));
    AudioEffectsRack rack(std::move(stages));
    const std::vector<float> input(20000, 0.0f);

    const auto output = rack.Apply(input);

    // The second effect sees 20001 samples, so the rack does not cut between stages: a cut there
    // would have removed the first mark.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:20000", "second:20001"}));
    EXPECT_EQ(output.size(), 20000u) << "the cut drops the loud mark and the silence after it";
    EXPECT_EQ(input.size(), 20000u);
}

TEST_F(ReverbSceneTest, AnAllZeroTakeLeavesTheRackTwoSamplesShortOf12000)
{
    std::unique_ptr<AudioEffect> effect;
    ASSERT_TRUE(AudioEffect::TryGetEffect(SoundTarget::MoonlitStation, effect));

    const auto output = effect->Apply(std::vector<float>(3 * 12000, 0.0f));

    // 11998 is what the cut leaves of 11999 silent samples, so the take reaching the final cut had
    // already been cut once. Normalisation has made it all NaN by then, and the cut counts NaN as
    // silence.
    ASSERT_EQ(output.size(), 11998u);
    for (float sample : output) EXPECT_TRUE(std::isnan(sample));
}

TEST_F(ReverbSceneTest, TheReverbSettingsSurviveASceneChangeSoALaterReverbFindsThem)
{
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Other");
    harness.RunFrames(2);

    // With the scene that created the settings gone, a reverb that can still be built proves that
    // the settings outlived it.
    ASSERT_FALSE(engine::SceneManager::IsLoaded("Reverb"));
    EXPECT_NO_THROW(ConvolutionReverb{});
}

TEST_F(ReverbSceneTest, AVoiceThroughTheRackStaysWithinPlusMinusOneAndPeaksAtOne)
{
    std::vector<float> voice(3 * 12000);
    // The input peaks at 0.3, so a peak of 1 at the end can't be the voice passing through
    // unchanged.
    for (std::size_t i = 0; i < voice.size(); ++i) voice[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
    std::unique_ptr<AudioEffect> effect;
    ASSERT_TRUE(AudioEffect::TryGetEffect(SoundTarget::DuskTunnel, effect));

    const auto output = effect->Apply(voice);

    float peak = 0;
    for (float sample : output) peak = std::max(peak, std::fabs(sample));
    EXPECT_FLOAT_EQ(peak, 1.0f);
}

}  // namespace
}  // namespace toytrain::effects
