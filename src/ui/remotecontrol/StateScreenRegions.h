#pragma once

#include <vector>

#include "engine/Tweens.h"
#include "ui/remotecontrol/LeverState.h"
#include "ui/remotecontrol/LeverStateRegion.h"

namespace toytrain::remotecontrol {

/// Where each lever state sits inside the regions' container, whose centre is the origin.
class StateScreenRegions {
public:
    /// One region per state, top to bottom from `Forward4` to `Backward4`.
    StateScreenRegions();
    explicit StateScreenRegions(std::vector<LeverStateRegion> leverStateRegions);

    /// The container's own rectangle, which `ScaleLeverRegions` divides.
    void SetContainerSize(float width, float height);

    /// The state whose region's centre is nearest to the handle; of equally near ones the first
    /// in the list. Without regions there is no answer: `common::InvalidOperationError`.
    LeverState GetStateForTransformPosition(engine::Vector2 handle) const;
    /// The handle's x and the y of the state's first region; `common::ArgumentError` when no
    /// region has the state.
    engine::Vector2 GetLeverPositionForState(LeverState state, engine::Vector2 handle) const;
    /// Cuts the container's height into one unit per region plus one, the neutral region taking
    /// two, and stacks the regions top to bottom in list order, as the layout stacks its rows.
    void ScaleLeverRegions();

    const std::vector<LeverStateRegion>& Regions() const { return _leverStateRegions; }

private:
    std::vector<LeverStateRegion> _leverStateRegions;
    float _containerWidth = 0;
    float _containerHeight = 0;
};

}  // namespace toytrain::remotecontrol
