#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace toytrain::app {

class SimulatorPanel;

/// What the tour's steps read of the engine: the simulated one in this process (through the
/// simulator panel) or the one the stand-in bluetoothd runs in its own. The steps read it only
/// while they wait, once per check.
class TourEngine {
public:
    virtual ~TourEngine() = default;

    /// 0 (stopped) to 8.
    virtual int Speed() const = 0;
    virtual bool Backward() const = 0;
    virtual bool LightOn() const = 0;
    /// The sound chosen for a sound target, none when none is.
    virtual std::optional<std::uint8_t> SoundChoice(std::uint8_t target) const = 0;
    /// The engine's program for the tag (in its first status) plays the slot.
    virtual bool ProgramPlays(std::uint8_t tag, std::uint8_t slot) const = 0;
    /// The engine has played the slot's sound.
    virtual bool HasPlayed(std::uint8_t slot) const = 0;
    /// The slot holds a sound the engine's chip can decode.
    virtual bool SlotDecodes(std::uint8_t slot) const = 0;

    /// The engine of the panel, which must outlive it.
    static std::shared_ptr<const TourEngine> OfPanel(const SimulatorPanel& panel);
};

}  // namespace toytrain::app
