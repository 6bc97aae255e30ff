/*
 * Answers what the tour's steps ask about the train engine by reading the simulated engine behind
 * a panel at the moment of each call. OfPanel hands out the reader as a shared read-only object
 * that keeps a reference to the panel and nothing else, so sharing the pointer does not keep the
 * panel alive.
 */
#include "app/tour/TourEngine.h"

#include <algorithm>

#include "app/panel/SimulatorPanel.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/SlotPlayback.h"

namespace toytrain::app {

namespace {

/// Reads the simulated engine in this process, directly.
class PanelEngine : public TourEngine {
public:
    explicit PanelEngine(const SimulatorPanel& panel) : _panel(panel) {}

    int Speed() const override { return _panel.Engine().Speed(); }
    bool Backward() const override
    {
        return _panel.Engine().CurrentDirection() == sim::SimulatedTrainEngine::Direction::Backward;
    }
    bool LightOn() const override { return _panel.Engine().Light() != 0; }
    std::optional<std::uint8_t> SoundChoice(std::uint8_t target) const override
    {
        return _panel.Engine().SoundChoice(target);
    }
    bool ProgramPlays(std::uint8_t tag, std::uint8_t slot) const override
    {
        // The tag may have no stored program, which counts as not playing the slot. A program
        // plays it when the first entry of one of its steps is the slot number.
        const auto* program = _panel.Engine().StoredProgram(tag, 0);
        return program &&
               std::any_of(program->begin(), program->end(), [slot](const auto& step) { return step[0] == slot; });
    }
    bool HasPlayed(std::uint8_t slot) const override
    {
        const auto& played = _panel.Engine().PlayedSounds();
        return std::find(played.begin(), played.end(), slot) != played.end();
    }
    bool SlotDecodes(std::uint8_t slot) const override
    {
        return sim::SlotPlayback::TryGetSlotClip(_panel.Engine(), slot).has_value();
    }

private:
    const SimulatorPanel& _panel;
};

}  // namespace

std::shared_ptr<const TourEngine> TourEngine::OfPanel(const SimulatorPanel& panel)
{
    return std::make_shared<PanelEngine>(panel);
}

}  // namespace toytrain::app
