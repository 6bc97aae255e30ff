#pragma once

#include <string>

#include <QString>

#include "ui/navigation/Button.h"

namespace toytrain::screens {

/// An option of the parental screen: a button with a label, an icon and, for the options that
/// open a page, the page mark. Its width fits its label. (The base is named in full: QML finds
/// it by that name in the meta types.)
class ParentalScreenButton : public toytrain::navigation::Button {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY lookChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY lookChanged)
    Q_PROPERTY(bool showingLinkIcon READ showingLinkIcon NOTIFY lookChanged)

public:
    /// The button is its label's width plus this.
    static constexpr double LabelPadding = 115.0;

    void SetText(const std::string& text);
    /// The name of the icon picture; the view owns the pictures.
    void SetIcon(const std::string& icon);
    void SetIsShowingLinkIcon(bool showing);

    QString text() const { return _text; }
    QString icon() const { return _icon; }
    bool showingLinkIcon() const { return _showingLinkIcon; }
    /// The width fit: the button's width for its label's preferred width.
    Q_INVOKABLE double fittedWidth(double labelWidth) const { return labelWidth + LabelPadding; }

signals:
    void lookChanged();

private:
    QString _text;
    QString _icon;
    bool _showingLinkIcon = true;
};

}  // namespace toytrain::screens
