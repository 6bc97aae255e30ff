#pragma once

#include <QObject>
#include <QString>

#include "ui/navigation/Overlay.h"
#include "ui/navigation/OverlayScreen.h"

namespace toytrain::screens {

/// Tells that new products came out, with the parents' area icon in the text. Its tick and the
/// back key close it with `Confirm`, its cross with `Cancel`; closing does not count as having
/// seen the products. It closes once.
class NewProductsOverlayScreen : public QObject, public navigation::OverlayScreen {
    Q_OBJECT
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    /// Qt rich text with the icon inline.
    Q_PROPERTY(QString body READ body NOTIFY textsChanged)

public:
    /// The catalogue's placeholder for the icon: invisible, three spaces on each side.
    static constexpr const char* IconPlaceholder = "<color=#00000000>   $   </color>";

    explicit NewProductsOverlayScreen(navigation::Overlay* overlay) : _overlay(overlay) {}

    QString headline() const { return _headline; }
    QString body() const { return _body; }

    void Update() override;

signals:
    void textsChanged();

protected:
    void Wake() override;
    void Localize() override;

private:
    void Close(bool confirmed);

    navigation::Overlay* const _overlay;
    QString _headline;
    QString _body;
    bool _closed = false;
};

}  // namespace toytrain::screens
