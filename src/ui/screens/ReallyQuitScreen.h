#pragma once

#include <QObject>

#include "ui/navigation/AbstractScreen.h"
#include "ui/navigation/Overlay.h"

namespace toytrain::screens {

/// Asks whether to quit: confirm closes the app, cancel closes the question. Its texts are the
/// view's fixed labels.
class ReallyQuitScreen : public QObject, public navigation::AbstractScreen {
    Q_OBJECT

public:
    explicit ReallyQuitScreen(navigation::Overlay* overlay) : _overlay(overlay) {}

protected:
    void Wake() override;

private:
    navigation::Overlay* const _overlay;
};

}  // namespace toytrain::screens
