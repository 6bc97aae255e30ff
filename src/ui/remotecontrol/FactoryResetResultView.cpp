/*
 * Keeps the content of a factory reset's result notice: Show fills in the texts and makes it
 * visible, and confirm, called directly or by Update on the back key, hides it but leaves the
 * texts in place.
 */
#include "ui/remotecontrol/FactoryResetResultView.h"

#include "common/InputBoundary.h"
#include "engine/Input.h"
#include "localisation/LocalizedStrings.h"
#include "ui/navigation/FailureSound.h"

namespace toytrain::remotecontrol {

namespace {
using Texts = localisation::LocalizedStrings::FactoryResetResult;

QString Text(const localisation::LocalizedString& text) { return QString::fromStdString(text.ToString()); }
}  // namespace

void FactoryResetResultView::Show(bool succeeded)
{
    if (!succeeded) navigation::FailureSound::Play();
    _succeeded = succeeded;
    _headline = Text(succeeded ? Texts::SucceededHeadline : Texts::FailedHeadline);
    _content = Text(succeeded ? Texts::SucceededContent : Texts::FailedContent);
    _visible = true;
    emit changed();
}

void FactoryResetResultView::confirm()
{
    // A repeated confirm, such as a second tap, ends here without another signal.
    if (!_visible) return;
    _visible = false;
    common::RunInputHandler([this] { emit changed(); });
}

void FactoryResetResultView::Update()
{
    if (_visible && engine::Input::BackKeyDown()) confirm();
}

}  // namespace toytrain::remotecontrol
