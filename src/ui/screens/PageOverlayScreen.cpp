/*
 * Shows one shipped page at a time and follows the links on it. The caller leaves the page and a
 * headline through Request before the dialog opens; Wake takes the headline and Localize loads the
 * page, so Wake has to come first. Show reads the asset and Convert turns it into the texts the
 * view binds to. The page's source is kept, so a new icon size needs only Convert and no second
 * read.
 */
#include "ui/screens/PageOverlayScreen.h"

#include <exception>
#include <utility>

#include "common/InputBoundary.h"
#include "common/Log.h"
#include "engine/Input.h"
#include "engine/StaticResets.h"
#include "localisation/LocalizedStrings.h"
#include "platform/Services.h"
#include "ui/screens/PageLink.h"
#include "ui/screens/PageRichText.h"

namespace toytrain::screens {

using localisation::LocalizedStrings;

namespace {
struct PageRequest {
    std::string page;
    std::string fallbackHeadline;
};

// One slot serves every dialog: a second Request before the dialog wakes replaces the first.
PageRequest& Requested() { return engine::ResettableStatic<PageRequest>(); }

/// The page's text, or nothing with the reason logged.
std::optional<std::string> ReadPage(const std::string& page)
{
    try {
        const auto bytes = platform::Services::Assets().Read(page);
        if (!bytes) {
            common::Log::Error("The page {0} is not shipped with the app.", page);
            return std::nullopt;
        }
        // Exactly 524288 bytes still pass; one more is refused.
        if (bytes->size() > PageOverlayScreen::MaximumPageBytes) {
            common::Log::Error("The page {0} is {1} bytes long, more than a page can be ({2}).", page, bytes->size(),
                               PageOverlayScreen::MaximumPageBytes);
            return std::nullopt;
        }
        return std::string(bytes->begin(), bytes->end());
    } catch (const std::exception& error) {
        common::Log::Error("The page {0} cannot be read: {1}", page, error.what());
        return std::nullopt;
    }
}
}  // namespace

void PageOverlayScreen::Request(std::string page, std::string fallbackHeadline)
{
    Requested() = {std::move(page), std::move(fallbackHeadline)};
}

void PageOverlayScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetConfirmButtonActive(false);
    _overlay->SetCancelButtonCallback([this] { Close(); });
    _fallbackHeadline = Requested().fallbackHeadline;
}

void PageOverlayScreen::Localize()
{
    if (Requested().page.empty()) {
        common::Log::Error("The page dialog opened with no page to show.");
        _page.clear();
        _readable = false;
        Convert();
        return;
    }
    Show(Requested().page);
}

void PageOverlayScreen::Show(const std::string& page)
{
    _page = page;
    const auto html = ReadPage(page);
    // Kept apart from the text because an empty file is still a readable page, only with an empty
    // body.
    _readable = html.has_value();
    _html = html.value_or(std::string());
    Convert();
}

void PageOverlayScreen::Convert()
{
    if (_readable) {
        const auto converted = PageRichText::Convert(_html, _page, _iconPixels);
        // A page that yields no headline of its own gets the one passed to Request.
        _headline = QString::fromStdString(converted.headline.empty() ? _fallbackHeadline : converted.headline);
        _body = QString::fromStdString(converted.body);
    } else {
        _headline = QString::fromStdString(_fallbackHeadline);
        // The body is rich text, so a '<' or '&' in the plain message would otherwise be taken for
        // markup.
        _body = QString::fromStdString(LocalizedStrings::PageOverlayScreen::Unavailable).toHtmlEscaped();
    }
    emit pageChanged();
}

void PageOverlayScreen::setIconPixels(int pixels)
{
    // Setting the same size again does nothing; otherwise a view that sets it in answer to
    // `pageChanged` would convert without end.
    if (pixels <= 0 || pixels == _iconPixels) return;
    _iconPixels = pixels;
    Convert();
}

void PageOverlayScreen::openLink(const QString& href)
{
    common::RunInputHandler([this, &href] {
        // Relative links count from the page now shown, which Show updates, not from the one first
        // requested.
        const auto destination = PageLink::Resolve(_page, href.toStdString());
        switch (destination.kind) {
        case PageLink::Kind::Page: Show(destination.target); break;
        case PageLink::Kind::Browser: platform::Services::Device().OpenUrl(destination.target); break;
        case PageLink::Kind::None: break;
        case PageLink::Kind::Refused:
            common::Log::Warning("The link {0} on the page {1} leads nowhere the app shows.", destination.target, _page);
            break;
        }
    });
}

void PageOverlayScreen::Close()
{
    // Set before the callback runs, so a further close from the back key or from within the
    // callback has no effect.
    if (_closed) return;
    _closed = true;
    InvokeCancel();
    _navigator->RemoveScene(navigation::Scene::Page);
}

void PageOverlayScreen::Update()
{
    if (engine::Input::BackKeyDown()) Close();
}

}  // namespace toytrain::screens
