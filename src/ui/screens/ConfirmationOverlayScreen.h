#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "ui/navigation/Overlay.h"
#include "ui/navigation/OverlayScreen.h"

namespace toytrain::screens {

/// Asks to confirm the pending factory reset or content update, with the texts of that action
/// (and the new products' pictures for the update). Confirm raises `Confirm`; cancel and the
/// back key raise `Cancel`; either closes the dialog, and only the first answer counts.
class ConfirmationOverlayScreen : public QObject, public navigation::OverlayScreen {
    Q_OBJECT
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    Q_PROPERTY(QString content READ content NOTIFY textsChanged)
    Q_PROPERTY(bool newProductsImagesVisible READ newProductsImagesVisible NOTIFY textsChanged)
    /// The icons of the new toys the update brings: the moonlit station, the dusk tunnel.
    Q_PROPERTY(QStringList newProductsPictures READ newProductsPictures CONSTANT)

public:
    explicit ConfirmationOverlayScreen(navigation::Overlay* overlay) : _overlay(overlay) {}

    QString headline() const { return _headline; }
    QString content() const { return _content; }
    bool newProductsImagesVisible() const { return _newProductsImagesVisible; }
    static QStringList newProductsPictures();

    void Update() override;

signals:
    void textsChanged();

protected:
    void Wake() override;
    /// With no pending reset or update it logs the error and shows no texts.
    void Localize() override;

private:
    void OnConfirmClicked();
    void OnCancelClicked();
    /// False once the dialog answered.
    bool TakeAnswer();

    navigation::Overlay* const _overlay;
    QString _headline;
    QString _content;
    bool _newProductsImagesVisible = false;
    bool _answered = false;
};

}  // namespace toytrain::screens
