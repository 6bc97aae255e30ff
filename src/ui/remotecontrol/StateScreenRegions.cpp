/*
 * Translates between handle positions and lever states through a list of rectangles, of which the
 * lookups use just the centres. `SetContainerSize` must come before `ScaleLeverRegions`, which
 * works from the stored height. Until the default regions are scaled they share one centre, so a
 * lookup by position gives the first state.
 */
#include "ui/remotecontrol/StateScreenRegions.h"

#include <cmath>
#include <limits>

#include "common/EnumNames.h"
#include "common/Errors.h"

namespace toytrain::remotecontrol {

namespace {
std::vector<LeverStateRegion> OneRegionPerState()
{
    std::vector<LeverStateRegion> regions;
    // The order of the enum's entries becomes the order in which the regions are later stacked.
    for (const auto& entry : common::EnumEntries<LeverState>()) regions.emplace_back(entry.value, UiRect{});
    return regions;
}
}  // namespace

StateScreenRegions::StateScreenRegions() : _leverStateRegions(OneRegionPerState()) {}

StateScreenRegions::StateScreenRegions(std::vector<LeverStateRegion> leverStateRegions)
    : _leverStateRegions(std::move(leverStateRegions))
{
}

void StateScreenRegions::SetContainerSize(float width, float height)
{
    _containerWidth = width;
    _containerHeight = height;
}

LeverState StateScreenRegions::GetStateForTransformPosition(engine::Vector2 handle) const
{
    if (_leverStateRegions.empty()) throw common::InvalidOperationError("No lever state regions defined.");
    float nearestDistance = std::numeric_limits<float>::max();
    // Starting from the first region gives an answer even when no comparison succeeds, as with a
    // NaN handle.
    LeverState nearest = _leverStateRegions.front().LeverState();
    for (const auto& region : _leverStateRegions) {
        const engine::Vector2 centre = region.Region().position;
        const float distance = std::hypot(centre.x - handle.x, centre.y - handle.y);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = region.LeverState();
        }
    }
    return nearest;
}

engine::Vector2 StateScreenRegions::GetLeverPositionForState(LeverState state, engine::Vector2 handle) const
{
    for (const auto& region : _leverStateRegions) {
        if (region.LeverState() == state) return {handle.x, region.Region().position.y};
    }
    throw common::ArgumentError("No region defined for given state.");
}

void StateScreenRegions::ScaleLeverRegions()
{
    // The extra unit is the neutral region's second one. Nine regions in a height of 1000 give a
    // unit of 100: `Forward4` is centred at 450 and `Forward1` at 150, neutral spans 100 to −100
    // around 0, and `Backward4` ends at −500. Widths and x positions are left alone.
    const float unit = _containerHeight / static_cast<float>(_leverStateRegions.size() + 1);
    float top = _containerHeight / 2;
    for (auto& region : _leverStateRegions) {
        UiRect& rect = region.Region();
        rect.height = region.LeverState() == LeverState::Neutral ? 2 * unit : unit;
        rect.position.y = top - rect.height / 2;
        top -= rect.height;
    }
}

}  // namespace toytrain::remotecontrol
