#pragma once

#include <QObject>

#include "ui/navigation/AbstractScreen.h"
#include "ui/navigation/Overlay.h"

namespace toytrain::screens {

/// Asks whether to leave the play screen: confirm drops the link and goes to the main menu,
/// cancel closes the question. Its texts are the view's fixed labels.
class ReallyDisconnectScreen : public QObject, public navigation::AbstractScreen {
    Q_OBJECT

public:
    explicit ReallyDisconnectScreen(navigation::Overlay* overlay) : _overlay(overlay) {}

protected:
    void Wake() override;

private:
    void OnConfirm();
    void OnCancel();

    navigation::Overlay* const _overlay;
};

}  // namespace toytrain::screens
