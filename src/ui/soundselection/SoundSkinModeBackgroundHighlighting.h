#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include "engine/Component.h"
#include "engine/TaskRunner.h"
#include "engine/Tweens.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "ui/soundselection/ToyPictures.h"
#include "ui/soundselection/ToySprite.h"

namespace toytrain::soundselection {

class AreaOfInterestFitter;

/// In the sound-skin mode, lights up one after another the toys of the background picture that
/// support the skin just picked: each toy's highlight picture fades in and out in the overlay
/// over `durationPerToy` seconds of real time. The overlay is clear again once a sequence ends
/// or is stopped.
class SoundSkinModeBackgroundHighlighting : public QObject, public engine::Component {
    Q_OBJECT
    /// The size of the background picture's parent, from the area-of-interest fitter.
    Q_PROPERTY(QSizeF pictureSize READ pictureSize NOTIFY pictureSizeChanged)
    /// The landscape with every toy, drawn at `pictureSize`.
    Q_PROPERTY(QString backgroundPicture READ backgroundPicture CONSTANT)
    /// The highlight picture the overlay shows ("" before the first), drawn over the whole
    /// background picture.
    Q_PROPERTY(QString highlightPicture READ highlightPicture NOTIFY highlightChanged)
    /// The overlay is white with this alpha.
    Q_PROPERTY(qreal highlightAlpha READ highlightAlpha NOTIFY highlightChanged)

public:
    using SoundSkin = protocol::TavoCommandMessage::SoundSkin;

    static constexpr float DefaultDurationPerToy = 0.3333f;

    /// `highlightElements` in the order they light up; refuses a duration that is not positive.
    SoundSkinModeBackgroundHighlighting(AreaOfInterestFitter* areaOfInterestFitter,
                                        std::vector<ToySprite> highlightElements,
                                        float durationPerToy = DefaultDurationPerToy);

    /// The toys' light-ups over the landscape in toy order: accessories light up for skins 1 to
    /// 3, the others for all four, as their sound panels offer.
    static std::vector<ToySprite> ToySpritesInToyOrder();
    /// Where the toy of the carousel's `toyIndex` stands in the background picture, as fractions
    /// of its width and height; the middle (0.5, 0.5) for an index without a toy.
    static QPointF ToyPlace(int toyIndex);

    /// The overlay's alpha `elapsedSeconds` into a toy's slot of `durationPerToy` seconds; none
    /// once the slot is over.
    static std::optional<float> AlphaAt(double elapsedSeconds, float durationPerToy);

    void Start() override;
    void OnDestroy() override;

    void PlayHighlightAnimationForSkin1() { PlayHighlightToysAnimation(SoundSkin::Skin1); }
    void PlayHighlightAnimationForSkin2() { PlayHighlightToysAnimation(SoundSkin::Skin2); }
    void PlayHighlightAnimationForSkin3() { PlayHighlightToysAnimation(SoundSkin::Skin3); }
    void PlayHighlightAnimationForSkin4() { PlayHighlightToysAnimation(SoundSkin::Skin4); }
    /// Stops the running sequence and starts one for the skin, which clears the overlay first.
    void PlayHighlightToysAnimation(SoundSkin skin);

    bool IsPlaying() const { return _highlightToysTask && _highlightToysTask->IsRunning(); }
    const std::string& HighlightPicture() const { return _highlightPicture; }

    QSizeF pictureSize() const { return _pictureSize; }
    QString backgroundPicture() const { return ToyPictures::SkinModeBackgroundName; }
    QString highlightPicture() const { return QString::fromStdString(_highlightPicture); }
    float highlightAlpha() const { return _highlightAlpha; }

    Q_INVOKABLE QPointF toyPlace(int toyIndex) const { return ToyPlace(toyIndex); }
    /// Skin 1 to 4; another number is logged and ignored.
    Q_INVOKABLE void playHighlightAnimationForSkin(int skinNumber);

signals:
    void pictureSizeChanged();
    void highlightChanged();

private:
    engine::Task HighlightToysSequence(float durationPerToy, SoundSkin skin);
    void OnSizeChanged(engine::Vector2 size);
    void ShowHighlight(const std::string& picture, float alpha);

    AreaOfInterestFitter* const _areaOfInterestFitter;
    std::vector<ToySprite> _highlightElements;
    float _durationPerToy;
    std::optional<engine::TaskHandle> _highlightToysTask;
    QSizeF _pictureSize;
    std::string _highlightPicture;
    float _highlightAlpha = 0;
};

}  // namespace toytrain::soundselection
