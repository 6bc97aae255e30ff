#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Time.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "TestCentral.h"

namespace toytrain::sim::testing {

using common::Bytes;
using engine::testing::Harness;
using Kind = EngineEvent::Kind;
using Step = SimulatedTrainEngine::Step;
using Direction = SimulatedTrainEngine::Direction;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { UseEngine({}); }

    /// Puts a new engine with these options in place of the one connected.
    void UseEngine(SimulatedTrainEngine::Options options)
    {
        if (engine) radio.Remove(*engine);
        engine = radio.AddEngine(std::move(options));
        engine->Happened.Add(this, [this](const EngineEvent& event) { events.push_back(event); });
        // The central of an engine taken away still hears of its disconnection: it stays.
        centrals.push_back(std::make_unique<TestCentral>(radio));
        central = centrals.back().get();
        central->ConnectTo(harness, *engine);
        events.clear();
    }

    std::vector<Bytes> Exchange(const std::string& request) { return central->Exchange(harness, Hex(request)); }

    /// Writes a request without waiting for anything but its arrival.
    void Send(EngineCodec::Identifier identifier, const Bytes& payload)
    {
        const auto writes = engine->ReceivedWrites().size();
        central->Write(EngineCodec::Encode(identifier, payload), false);
        harness.RunUntil([&] { return engine->ReceivedWrites().size() > writes; }, 1);
    }

    /// Stores a program through the link, as the app does.
    void Store(std::uint8_t tag, std::uint8_t status, const SimulatedTrainEngine::Program& steps)
    {
        Bytes payload{tag, status, static_cast<std::uint8_t>(steps.size())};
        for (const auto& step : steps) payload.insert(payload.end(), step.begin(), step.end());
        Send(EngineCodec::Identifier::StorePortalActionRequest, payload);
        ASSERT_NE(engine->StoredProgram(tag, status), nullptr);
    }

    void Drive(Direction direction, int speed)
    {
        Send(EngineCodec::Identifier::RemoteControl,
             Bytes{static_cast<std::uint8_t>((direction == Direction::Backward ? 0x10 : 0) + speed)});
    }

    /// Passes the tag and notes the time, from which `Since` counts.
    void Pass(std::uint8_t tag)
    {
        passedAt = engine::Time::timeAsDouble();
        engine->PassAccessory(tag);
    }

    /// Runs until `seconds` after the tag was passed.
    void RunUntilSince(double seconds) { harness.RunFor(passedAt + seconds - engine::Time::timeAsDouble()); }

    /// The steps started, as (step, seconds after the tag).
    std::vector<std::pair<std::size_t, double>> StepStarts() const
    {
        std::vector<std::pair<std::size_t, double>> starts;
        for (const auto& e : events)
            if (e.kind == Kind::StepStarted) starts.emplace_back(e.step, e.time - passedAt);
        return starts;
    }

    const EngineEvent* Last(Kind kind) const
    {
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->kind == kind) return &*e;
        return nullptr;
    }

    Harness harness;
    VirtualRadio radio;
    std::shared_ptr<SimulatedTrainEngine> engine;
    std::vector<std::unique_ptr<TestCentral>> centrals;
    TestCentral* central = nullptr;
    std::vector<EngineEvent> events;
    double passedAt = 0;
};

/// A last step that waits 1 s and changes nothing.
inline constexpr Step Pause{0x00, 0x04, 0x00, 0x00, 0x00, 10};

inline void ExpectNear(const std::vector<std::pair<std::size_t, double>>& actual,
                const std::vector<std::pair<std::size_t, double>>& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].first, expected[i].first) << what;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9) << what << ", step " << expected[i].first;
    }
}

}  // namespace toytrain::sim::testing
