#pragma once

#include <cstddef>
#include <string>

#include <QObject>
#include <QString>

#include "ui/navigation/Overlay.h"
#include "ui/navigation/OverlayScreen.h"

namespace toytrain::screens {

/// A page shipped with the app (help, privacy), shown in the app as a scrolling text with the
/// app's own icons where it names its buttons. A link to another shipped page shows that page
/// here; only a link out of the app (http, https, mailto) opens the system's browser. A page
/// that cannot be read shows a short text saying so under the headline it was opened with.
/// It has no positive outcome: its close button and the back key close it with `Cancel`.
class PageOverlayScreen : public QObject, public navigation::OverlayScreen {
    Q_OBJECT
    Q_PROPERTY(QString headline READ headline NOTIFY pageChanged)
    /// Qt rich text; its icons' sources are relative to the app's art folder.
    Q_PROPERTY(QString body READ body NOTIFY pageChanged)
    /// The asset path of the page shown ("pages/en/help.html").
    Q_PROPERTY(QString page READ page NOTIFY pageChanged)
    Q_PROPERTY(bool readable READ readable NOTIFY pageChanged)
    /// The icons' side in the view's pixels, as the view lays the text out.
    Q_PROPERTY(int iconPixels READ iconPixels WRITE setIconPixels NOTIFY pageChanged)

public:
    static constexpr int DefaultIconPixels = 48;
    /// A shipped page is a few kilobytes; what is far larger is not one.
    static constexpr std::size_t MaximumPageBytes = 512 * 1024;

    /// The page the next dialog shows, and its headline should the page not be readable.
    static void Request(std::string page, std::string fallbackHeadline);

    explicit PageOverlayScreen(navigation::Overlay* overlay) : _overlay(overlay) {}

    QString headline() const { return _headline; }
    QString body() const { return _body; }
    QString page() const { return QString::fromStdString(_page); }
    bool readable() const { return _readable; }
    int iconPixels() const { return _iconPixels; }
    void setIconPixels(int pixels);

    /// A link on the page was tapped.
    Q_INVOKABLE void openLink(const QString& href);

    void Update() override;

signals:
    void pageChanged();

protected:
    void Wake() override;
    void Localize() override;

private:
    void Show(const std::string& page);
    void Convert();
    void Close();

    navigation::Overlay* const _overlay;
    std::string _page;
    std::string _html;
    bool _readable = false;
    std::string _fallbackHeadline;
    QString _headline;
    QString _body;
    int _iconPixels = DefaultIconPixels;
    bool _closed = false;
};

}  // namespace toytrain::screens
