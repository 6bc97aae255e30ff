#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QObject>
#include <QSizeF>

#include "engine/Component.h"
#include "engine/TaskRunner.h"
#include "engine/Tweens.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "ui/navigation/Button.h"
#include "ui/remotecontrol/ViewFrame.h"
#include "ui/soundselection/HorizontalDrag.h"
#include "ui/soundselection/StripLayout.h"
#include "ui/soundselection/ToySelectionItem.h"

namespace toytrain::soundselection {

class SoundTargetSelection;
class ToyGallery;

/// The endless carousel of the fifteen toys that chooses the current sound target. A tap on a
/// toy, a drag of the strip, the arrows and a swipe of the gallery all end in `SelectButton`,
/// which sets the target and keeps the gallery on the same toy. The strip's position is kept
/// here and moved by the view's raw pointer deltas; positions are horizontal, relative to the
/// carousel's middle, and the view gets each button's centre in its own coordinates.
class ToySelection : public QObject, public engine::Component {
    Q_OBJECT
    /// The `ToySelectionItem`s, in toy order.
    Q_PROPERTY(QList<QObject*> items READ items CONSTANT)
    Q_PROPERTY(int selectedButtonIndex READ selectedButtonIndex NOTIFY selectedButtonIndexChanged)
    /// The size of the carousel's visible area; the view reports it.
    Q_PROPERTY(QSizeF frameSize READ frameSize WRITE setFrameSize NOTIFY layoutChanged)
    /// The width the view has for the visible area, in layout units; the view reports it and
    /// makes the area `windowWidth` wide, which shows `visibleCount` toys whole at rest.
    Q_PROPERTY(qreal room READ room WRITE setRoom NOTIFY windowChanged)
    Q_PROPERTY(qreal windowWidth READ windowWidth NOTIFY windowChanged)
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY windowChanged)
    /// The room at each end of the visible area past the outermost toys at rest, where toys
    /// sliding out fade.
    Q_PROPERTY(qreal fadeWidth READ fadeWidth NOTIFY windowChanged)
    Q_PROPERTY(toytrain::navigation::Button* leftArrow READ leftArrow CONSTANT)
    Q_PROPERTY(toytrain::navigation::Button* rightArrow READ rightArrow CONSTANT)
    /// False while the selection inputs are locked: taps and drags do nothing.
    Q_PROPERTY(bool interactable READ interactable NOTIFY interactableChanged)

public:
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

    /// Layout units between neighbouring toy buttons.
    static constexpr float SPACING = 200.0f;
    /// The least room at each end of the visible area past the outermost toys at rest.
    static constexpr float FadeWidth = 10.0f;
    static constexpr int ToyCount = 15;
    /// The automatic scroll moves this share of the remaining distance per frame...
    static constexpr float AutoScrollFraction = 0.1f;
    /// ...and snaps once it is this close.
    static constexpr float AutoScrollSnapDistance = 1.0f;

    ToySelection(SoundTargetSelection* soundTargetSelection, ToyGallery* toyGallery,
                 engine::Vector2 toyButtonUnselectedSize = {140, 140}, engine::Vector2 toyButtonSelectedSize = {180, 180});

    /// Refuses an index outside 0..14 with an argument error naming "toyButtonIndex".
    static SoundTarget GetSoundTargetForToyButtonIndex(int toyButtonIndex);
    /// The two moonlit toys, `MoonlitStation` and `DuskTunnel`.
    static bool IsMoonlit(int toyIndex);

    /// Initialises the gallery, selects toy 0 with the strip centred on it, and listens to the
    /// arrows, the gallery's swipes and the input lock.
    void Start() override;
    void OnDestroy() override;

    /// The one selection operation; −1 wraps to the last toy, `ItemsCount()` to toy 0.
    void SelectButton(int buttonIndex, bool autoScrollToButton);
    /// The first button within half a spacing of the middle; fails with "Did not find button
    /// close to center." when there is none.
    int GetButtonIndexClosestToCenter() const;

    /// Pointer input on the strip; `deltaX` is the pointer's horizontal movement since the last
    /// event. A release always leaves the strip centred on the chosen toy.
    void OnBeginDrag();
    void OnDrag(float deltaX);
    void OnEndDrag();

    int ItemsCount() const { return static_cast<int>(_buttons.size()); }
    int selectedButtonIndex() const { return _selectedButtonIndex; }
    const ToySelectionItem& Item(int index) const { return *_buttons.at(static_cast<std::size_t>(index)); }
    float StripX() const { return _stripX; }
    bool IsAutoScrolling() const { return _autoScrolling; }
    bool IsDragging() const { return _dragging; }

    QList<QObject*> items() const;
    QSizeF frameSize() const { return {_frame.Width(), _frame.Height()}; }
    void setFrameSize(const QSizeF& size);
    qreal room() const { return _room; }
    /// Refuses a room that is negative or not a number with a logged error, keeping the last.
    void setRoom(qreal room);
    const StripWindow& Window() const { return _window; }
    qreal windowWidth() const { return _window.width; }
    int visibleCount() const { return _window.visibleCount; }
    qreal fadeWidth() const;
    navigation::Button* leftArrow() { return &_buttonLeftArrow; }
    navigation::Button* rightArrow() { return &_buttonRightArrow; }
    bool interactable() const;

    /// A tap on the toy button at the index.
    Q_INVOKABLE void tapToy(int index);
    /// The pointer's horizontal position in layout units, where a drag starts and where it moved.
    Q_INVOKABLE void beginDragAtUnits(qreal x);
    Q_INVOKABLE void dragToUnits(qreal x);
    Q_INVOKABLE void endDrag();
    /// The view lost the grab: ends the drag like a release.
    Q_INVOKABLE void cancelDrag();

signals:
    void selectedButtonIndexChanged();
    void layoutChanged();
    void interactableChanged();
    void windowChanged();

private:
    bool IsLocked() const;
    void SelectPrevious();
    void SelectNext();
    void RepositionButtons();
    void ScrollToButtonImmediately();
    void StartAutoScroll();
    void StopAutoScroll();
    engine::Task SmoothlyScrollToSelectedButton();
    void SetStripX(float x);
    void OnScrollPositionChanged();
    void PlaceItems();
    void OnInputLockChanged(bool locked);
    /// After a failed input: the drag ends and the strip returns to the chosen toy.
    void RecoverFromFailedInput();

    SoundTargetSelection* const _soundTargetSelection;
    ToyGallery* const _toyGallery;
    navigation::Button _buttonLeftArrow;
    navigation::Button _buttonRightArrow;
    engine::Vector2 _toyButtonUnselectedSize;
    engine::Vector2 _toyButtonSelectedSize;
    int _selectedButtonIndex = -1;
    std::optional<engine::TaskHandle> _lerpScrollTask;
    bool _autoScrolling = false;
    bool _dragging = false;
    HorizontalDrag _pointerDrag;
    std::vector<std::unique_ptr<ToySelectionItem>> _buttons;
    remotecontrol::ViewFrame _frame{0, 0};
    qreal _room = 0;
    StripWindow _window;
    /// The horizontal position of the strip (the buttons' parent).
    float _stripX = 0;
};

}  // namespace toytrain::soundselection
