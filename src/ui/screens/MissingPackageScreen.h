#pragma once

#include <QObject>
#include <QString>

#include "ui/navigation/AbstractScreen.h"
#include "ui/navigation/Overlay.h"

namespace toytrain::screens {

/// Shown over the play screen when the train holds no sounds for the chosen toy, with the
/// parents' area icon in the text. Its button closes it, and so does the link's loss.
class MissingPackageScreen : public QObject, public navigation::AbstractScreen {
    Q_OBJECT
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    /// Qt rich text with the icon inline.
    Q_PROPERTY(QString content READ content NOTIFY textsChanged)

public:
    /// The catalogue's placeholder for the icon: invisible, two spaces on each side.
    static constexpr const char* IconPlaceholder = "<color=#00000000>  $  </color>";

    explicit MissingPackageScreen(navigation::Overlay* overlay) : _overlay(overlay) {}

    QString headline() const { return _headline; }
    QString content() const { return _content; }

    void OnDestroy() override;

signals:
    void textsChanged();

protected:
    void Wake() override;

private:
    void Close();

    navigation::Overlay* const _overlay;
    QString _headline;
    QString _content;
};

}  // namespace toytrain::screens
