#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Tweens.h"
#include "ui/remotecontrol/ViewFrame.h"
#include "ui/soundselection/HorizontalDrag.h"
#include "ui/soundselection/GalleryItem.h"

namespace toytrain::soundselection {

class AreaOfInterestFitter;
class SelectionLock;

/// The big toy pictures above the carousel: an endless strip of one picture per toy, in toy
/// order, that follows the carousel, can be swiped one picture left or right, lights up the
/// current toy when a sound is chosen for it, and darkens the background while the moonlit
/// toys are in view. The strip moves horizontally only; positions are relative to the
/// gallery's middle, and the view gets each picture's centre in its own coordinates.
class ToyGallery : public QObject, public engine::Component {
    Q_OBJECT
    /// The `GalleryItem`s, in toy order.
    Q_PROPERTY(QList<QObject*> items READ items CONSTANT)
    Q_PROPERTY(int selectedImageIndex READ selectedImageIndex NOTIFY selectedImageIndexChanged)
    /// The size of the visible gallery area; the view reports it.
    Q_PROPERTY(QSizeF frameSize READ frameSize WRITE setFrameSize NOTIFY layoutChanged)
    /// The background behind the strip, "#AARRGGBB".
    Q_PROPERTY(QString backgroundColor READ backgroundColor NOTIFY backgroundColorChanged)
    /// False while the selection inputs are locked: swipes do nothing.
    Q_PROPERTY(bool interactable READ interactable NOTIFY interactableChanged)

public:
    static constexpr float HIGHLIGHT_DURATION = 1.0f;
    static constexpr const char* HIGHLIGHT_TWEEN_ID = "highlight_tween";
    static constexpr float SCROLL_DURATION = 0.1f;
    static constexpr const char* SCROLL_TWEEN_ID = "scroll_tween";
    /// Pictures a swipe must pass to flip.
    static constexpr float FlipThreshold = 0.1f;

    ToyGallery(AreaOfInterestFitter* areaOfInterestFitter, SelectionLock& inputLock);

    /// A swipe asked for the previous or the next toy.
    common::Event<> FlippedLeft;
    common::Event<> FlippedRight;

    /// Called by the carousel when it starts: listens to the fitter and the lock, shows picture 0.
    void Initialize();
    void ScrollToImage(int index);
    /// Lights the current picture up and down again over `HIGHLIGHT_DURATION`, from its alpha now.
    void HighlightCurrentToy();
    /// Moves the strip to the current picture, the short way from where it is.
    void ShowCurrentImage();
    void OnImageSizeChanged(engine::Vector2 size);

    /// Pointer input: `deltaX` is the pointer's horizontal movement since the last event.
    void OnBeginDrag();
    void OnDrag(float deltaX);
    void OnEndDrag();

    /// Mean distance of the moonlit pictures (`offsets`: strip position + picture position) from
    /// the middle, in pictures, turned into the moonlit alpha; none while no slot width is known.
    static std::optional<float> MoonlitAlpha(const std::vector<float>& offsets, float slotWidth);
    /// The distance dragged in pictures, positive when the strip was pulled to the left; none
    /// while no slot width is known.
    static std::optional<float> DraggedPictures(float currentItemX, float stripX, float slotWidth);

    void Update() override;
    void OnDestroy() override;

    int selectedImageIndex() const { return _selectedImageIndex; }
    float StripX() const { return _stripX; }
    float SlotWidth() const { return _slotWidth; }
    const GalleryItem& Item(int index) const { return *_items.at(static_cast<std::size_t>(index)); }
    int ItemCount() const { return static_cast<int>(_items.size()); }
    const engine::Colour& BackgroundColour() const { return _backgroundColour; }
    bool IsDragging() const { return _dragging; }

    QList<QObject*> items() const;
    QSizeF frameSize() const { return {_frame.Width(), _frame.Height()}; }
    void setFrameSize(const QSizeF& size);
    QString backgroundColor() const;
    bool interactable() const;

    /// The pointer's horizontal position in view pixels, where a drag starts and where it moved.
    Q_INVOKABLE void beginDragAtPixels(qreal x);
    Q_INVOKABLE void dragToPixels(qreal x);
    Q_INVOKABLE void endDrag();
    /// The view lost the grab: the strip springs back or flips as on a release.
    Q_INVOKABLE void cancelDrag();

signals:
    void selectedImageIndexChanged();
    void layoutChanged();
    void backgroundColorChanged();
    void interactableChanged();

private:
    void ReorderImages();
    /// Lays the strip out round the picture nearest the middle, which stays where it is, so that
    /// every target lies at most half a strip away, the short way.
    void WrapAroundNearestPicture();
    void SetStripX(float x);
    void PlaceItems();
    void DarkenNearMoonlitToys();
    void OnInputLockChanged(bool locked);
    GalleryItem& Current() { return *_items[static_cast<std::size_t>(_selectedImageIndex)]; }

    AreaOfInterestFitter* const _areaOfInterestFitter;
    SelectionLock& _inputLock;
    remotecontrol::ViewFrame _frame{0, 0};
    std::vector<std::unique_ptr<GalleryItem>> _items;
    std::vector<GalleryItem*> _moonlitItems;
    int _selectedImageIndex = 0;
    float _slotWidth = 0;
    float _stripX = 0;
    engine::Colour _backgroundColour{1, 1, 1, 1};
    bool _dragging = false;
    HorizontalDrag _pointerDrag;
    /// The picture the running light-up belongs to.
    GalleryItem* _highlightedItem = nullptr;
};

}  // namespace toytrain::soundselection
