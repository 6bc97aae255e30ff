#pragma once

#include <functional>

#include <QObject>

#include "engine/Component.h"
#include "ui/navigation/Button.h"

namespace toytrain::navigation {

/// The frame of a dialog: a panel with a confirm and a cancel button. The owning screen calls
/// `Wake` from its own `Wake` and then sets the callbacks it needs.
class Overlay : public QObject, public engine::Component {
    Q_OBJECT
    Q_PROPERTY(toytrain::navigation::Button* confirmButton READ confirmButton CONSTANT)
    Q_PROPERTY(toytrain::navigation::Button* cancelButton READ cancelButton CONSTANT)

public:
    using Callback = std::function<void()>;

    /// Listens to both buttons; safe to call again.
    void Wake();

    const Callback& ConfirmButtonCallback() const { return _confirmButtonCallback; }
    void SetConfirmButtonCallback(Callback callback) { _confirmButtonCallback = std::move(callback); }
    const Callback& CancelButtonCallback() const { return _cancelButtonCallback; }
    void SetCancelButtonCallback(Callback callback) { _cancelButtonCallback = std::move(callback); }

    /// Shows or hides the whole button.
    void SetConfirmButtonActive(bool active) { _confirmButton.SetActive(active); }
    void SetCancelButtonActive(bool active) { _cancelButton.SetActive(active); }

    Button& ConfirmButton() { return _confirmButton; }
    Button& CancelButton() { return _cancelButton; }
    Button* confirmButton() { return &_confirmButton; }
    Button* cancelButton() { return &_cancelButton; }

private:
    void OnConfirmClicked();
    void OnCancelClicked();

    Button _confirmButton;
    Button _cancelButton;
    Callback _confirmButtonCallback;
    Callback _cancelButtonCallback;
};

}  // namespace toytrain::navigation
