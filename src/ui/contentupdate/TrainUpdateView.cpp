/*
 * Drives the full-screen view of the content update from its start to its closing. UpdateTrain
 * resets the state and starts RunUpdate, which awaits the runner while the listener callbacks
 * write the title, picture and bar, and then shows one of two panels. The fields are plain state
 * behind Qt properties, so a new value reaches the screen only once `changed` is emitted.
 * `_running` keeps a second update out, and `_buttonVisible` decides whether the user may close
 * the view.
 */
#include "ui/contentupdate/TrainUpdateView.h"

#include <optional>
#include <utility>

#include "common/InputBoundary.h"
#include "common/Log.h"
#include "engine/Input.h"
#include "localisation/LocalizedFormatString.h"
#include "localisation/LocalizedStrings.h"
#include "toytrain/link/TavoManager.h"
#include "toytrain/update/TrainUpdateRunner.h"
#include "toytrain/update/TrainUpdateTable.h"
#include "ui/navigation/FailureSound.h"

namespace toytrain::contentupdate {

namespace {
using update::TrainUpdate;
using update::TrainUpdateRunner;
using update::TrainUpdateTable;
using Texts = localisation::LocalizedStrings::TrainUpdateView;

QString Text(const localisation::LocalizedString& text) { return QString::fromStdString(text.ToString()); }
}  // namespace

void TrainUpdateView::Wake()
{
    _title.clear();
    // Also hides the toy, because `previewToy()` returns an empty string while the picture name is
    // empty.
    _previewImage.clear();
    _progress = 0;
    _completedVisible = _failureVisible = _buttonVisible = false;
    SetVisible(false);
}

void TrainUpdateView::UpdateTrain()
{
    if (_running) {
        common::Log::Warning("The train update is already running.");
        return;
    }
    _title.clear();
    _previewImage.clear();
    _progress = 0;
    _completedText = Text(Texts::CompletedContent);
    _completedVisible = _failureVisible = _buttonVisible = false;
    SetVisible(true);
    const auto& connected = link::TavoManager::ConnectedTrain();
    // A missing train goes in as null instead of returning here, so this case ends on the failure
    // panel too.
    StartTask(RunUpdate(connected.IsPresent() ? connected.Get() : nullptr));
}

void TrainUpdateView::confirm()
{
    if (!_buttonVisible) return;
    common::RunInputHandler([this] { SetVisible(false); });
}

void TrainUpdateView::Update()
{
    // Closing leaves `_buttonVisible` set until the next start, so `_visible` has to be checked as
    // well; otherwise the back key would keep calling `confirm` on a hidden view.
    if (_visible && _buttonVisible && engine::Input::BackKeyDown()) confirm();
}

engine::Task TrainUpdateView::RunUpdate(std::shared_ptr<link::Train> train)
{
    _running = true;
    TrainUpdateRunner::Listener listener;
    // The callbacks hold a bare `this`, so the view has to outlive the run.
    listener.setStarted = [this](std::size_t index, std::size_t count, const TrainUpdate& set) {
        ShowSet(index, count, set);
    };
    listener.progress = [this](float fill) {
        _progress = fill;
        emit changed();
    };
    std::optional<TrainUpdateRunner::Result> result;
    // Reset for each run, so a pause during an earlier update does not decide the sound of this
    // one.
    _pausedDuringUpdate = false;
    try {
        result = co_await TrainUpdateRunner::Run(std::move(train), TrainUpdateTable::Updates(), std::move(listener));
    } catch (...) {
        // Whatever went wrong, the view must not stay up without its button.
        common::Log::Error("The train update ended with an error that was not handled.");
        result = std::nullopt;
    }
    // Cleared before a panel shows: from here a new update may start, and a pause no longer counts
    // as one during the update.
    _running = false;
    // An empty result, left by an exception, counts as a failure with sound. For a lost link the
    // argument is false without a pause, so the view stays silent, and true with one.
    if (result && result->succeeded) {
        ShowCompleted();
    } else {
        // A link lost while the app runs sounds with the connectivity's dialog; a pause drops it
        // with no dialog.
        ShowFailure(!result || !result->linkLost || _pausedDuringUpdate);
    }
}

void TrainUpdateView::OnApplicationPause(bool paused)
{
    if (paused && _running) _pausedDuringUpdate = true;
    // Forwarded even when no update runs, so the sound knows the current pause state when a
    // failure comes.
    _failureSound.OnApplicationPause(paused);
}

void TrainUpdateView::ShowSet(std::size_t index, std::size_t count, const TrainUpdate& set)
{
    const localisation::LocalizedFormatString format(Texts::ProgressTitle.Key());
    // The index counts from 0, so the first of five sets gives the arguments 1 and 5.
    _title = QString::fromStdString(format.WithArguments({std::to_string(index + 1), std::to_string(count)}));
    _previewImage = QString::fromStdString(set.PreviewImage());
    _previewToy = set.PreviewToy() ? QString::fromStdString(ToString(*set.PreviewToy())) : QString();
    emit changed();
}

void TrainUpdateView::ShowCompleted()
{
    _title = Text(Texts::CompletedTitle);
    _previewImage.clear();
    _completedVisible = true;
    _progress = 1;
    _buttonVisible = true;
    emit changed();
}

void TrainUpdateView::ShowFailure(bool playErrorSound)
{
    if (playErrorSound) _failureSound.PlayWhenSeen();
    _title = Text(Texts::FailedTitle);
    _previewImage.clear();
    _failureText = Text(Texts::FailedContent);
    _backButtonText = Text(Texts::BackButton);
    _failureVisible = true;
    _buttonVisible = true;
    emit changed();
}

void TrainUpdateView::SetVisible(bool visible)
{
    _visible = visible;
    emit changed();
}

}  // namespace toytrain::contentupdate
