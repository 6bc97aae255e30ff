/*
 * Fades toys of the background picture in and out, one at a time, from a coroutine that runs
 * across frames. A skin picked by number or by enum ends in PlayHighlightToysAnimation, which
 * replaces the running coroutine. For each frame the coroutine gets the brightness from AlphaAt
 * and hands it to ShowHighlight, the one place that writes the overlay's picture and alpha and
 * announces them. The picture size takes a separate path: Start subscribes to the fitter, and
 * OnDestroy has to unsubscribe while the fitter still exists.
 */
#include "ui/soundselection/SoundSkinModeBackgroundHighlighting.h"

#include "common/Errors.h"
#include "common/InputBoundary.h"
#include "common/Log.h"
#include "engine/Time.h"
#include "ui/soundselection/AreaOfInterestFitter.h"
#include "ui/soundselection/ToySelection.h"

namespace toytrain::soundselection {

namespace {
using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

// Goes by the enum's numeric order: a target whose value lies above AllSoundTargets counts as an
// accessory. The value given to a new target therefore decides whether ToySpritesInToyOrder offers
// it Skin4.
bool IsAccessory(SoundTarget target) { return static_cast<int>(target) > static_cast<int>(SoundTarget::AllSoundTargets); }
}  // namespace

SoundSkinModeBackgroundHighlighting::SoundSkinModeBackgroundHighlighting(AreaOfInterestFitter* areaOfInterestFitter,
                                                                         std::vector<ToySprite> highlightElements,
                                                                         float durationPerToy)
    : _areaOfInterestFitter(areaOfInterestFitter),
      _highlightElements(std::move(highlightElements)),
      _durationPerToy(durationPerToy)
{
    if (!areaOfInterestFitter) throw common::ArgumentError("The skin-mode highlighting needs its area-of-interest fitter.");
    // The negated comparison also refuses NaN, which `durationPerToy <= 0` would let through to
    // the division in AlphaAt.
    if (!(durationPerToy > 0)) throw common::ArgumentError("Each toy's highlight needs a positive duration.");
}

std::vector<ToySprite> SoundSkinModeBackgroundHighlighting::ToySpritesInToyOrder()
{
    std::vector<ToySprite> sprites;
    for (int i = 0; i < ToySelection::ToyCount; ++i) {
        const SoundTarget target = ToySelection::GetSoundTargetForToyButtonIndex(i);
        std::vector<SoundSkin> skins = {SoundSkin::Skin1, SoundSkin::Skin2, SoundSkin::Skin3};
        if (!IsAccessory(target)) skins.push_back(SoundSkin::Skin4);
        sprites.emplace_back(ToyPictures::SkinModeHighlightNameOf(target), std::move(skins));
    }
    return sprites;
}

QPointF SoundSkinModeBackgroundHighlighting::ToyPlace(int toyIndex)
{
    // Before the carousel chooses its first toy (-1) the views zoom round the middle.
    if (toyIndex < 0 || toyIndex >= ToySelection::ToyCount) return {0.5, 0.5};
    const engine::Vector2 place = ToyPictures::SkinModePlaceOf(ToySelection::GetSoundTargetForToyButtonIndex(toyIndex));
    return {place.x / ToyPictures::CanvasSize.x, place.y / ToyPictures::CanvasSize.y};
}

std::optional<float> SoundSkinModeBackgroundHighlighting::AlphaAt(double elapsedSeconds, float durationPerToy)
{
    const double t = elapsedSeconds / durationPerToy;
    if (t >= 1) return std::nullopt;
    // A straight rise to 1 at half time and a straight fall after it. With a slot of 0.5 s, 0.125
    // s gives t = 0.25 and alpha 0.5, 0.25 s gives 1, 0.375 s gives 0.5 again, and 0.5 s has
    // already returned none above.
    return static_cast<float>(t <= 0.5 ? 2 * t : 2 * (1 - t));
}

void SoundSkinModeBackgroundHighlighting::Start()
{
    // Removing first leaves a single subscription if Start runs again, so one size change is
    // announced once.
    _areaOfInterestFitter->SizeChanged.Remove(this, &SoundSkinModeBackgroundHighlighting::OnSizeChanged);
    _areaOfInterestFitter->SizeChanged.Add(this, &SoundSkinModeBackgroundHighlighting::OnSizeChanged);
}

void SoundSkinModeBackgroundHighlighting::OnDestroy()
{
    _areaOfInterestFitter->SizeChanged.Remove(this, &SoundSkinModeBackgroundHighlighting::OnSizeChanged);
}

void SoundSkinModeBackgroundHighlighting::PlayHighlightToysAnimation(SoundSkin skin)
{
    // The new sequence clears the overlay before its first toy or, with none, as it ends.
    if (_highlightToysTask) _highlightToysTask->Stop();
    _highlightToysTask = StartTask(HighlightToysSequence(_durationPerToy, skin));
}

// The parameters are taken by value because the coroutine goes on after the call that started it.
// `element` refers into _highlightElements, so that vector must not change while a sequence runs.
engine::Task SoundSkinModeBackgroundHighlighting::HighlightToysSequence(float durationPerToy, SoundSkin skin)
{
    for (const ToySprite& element : _highlightElements) {
        if (!element.SupportsSkin(skin)) continue;
        ShowHighlight(element.Sprite(), 0);
        const double start = engine::Time::realtimeAsDouble();
        // The loop tests whether there is an alpha, not its value, so the 0 at the start of a slot
        // doesn't end it. Each toy measures from its own start: a slow frame makes the sequence
        // longer and takes nothing from the next toy.
        while (const auto alpha = AlphaAt(engine::Time::realtimeAsDouble() - start, durationPerToy)) {
            ShowHighlight(element.Sprite(), *alpha);
            co_await engine::NextFrame{};
        }
    }
    // The last frame of the last toy is rarely at alpha 0, and a sequence stopped for a skin no
    // toy supports would leave its toy half lit.
    ShowHighlight(_highlightPicture, 0);
}

void SoundSkinModeBackgroundHighlighting::ShowHighlight(const std::string& picture, float alpha)
{
    if (picture == _highlightPicture && alpha == _highlightAlpha) return;
    // The call that ends a sequence passes _highlightPicture itself, so this can be a
    // self-assignment, which std::string permits; the picture's name then stays and only the alpha
    // drops.
    _highlightPicture = picture;
    _highlightAlpha = alpha;
    emit highlightChanged();
}

void SoundSkinModeBackgroundHighlighting::OnSizeChanged(engine::Vector2 size)
{
    _pictureSize = QSizeF(size.x, size.y);
    emit pictureSizeChanged();
}

void SoundSkinModeBackgroundHighlighting::playHighlightAnimationForSkin(int skinNumber)
{
    if (skinNumber < 1 || skinNumber > 4) {
        common::Log::Error("There is no sound skin {0}; the skins are 1 to 4.", skinNumber);
        return;
    }
    common::RunInputHandler([this, skinNumber] {
        // Counts up from Skin1, so 3 becomes Skin1 + 2. This needs Skin1 to Skin4 to have
        // consecutive values, and the range check above to come before the cast.
        PlayHighlightToysAnimation(static_cast<SoundSkin>(static_cast<int>(SoundSkin::Skin1) + skinNumber - 1));
    });
}

}  // namespace toytrain::soundselection
