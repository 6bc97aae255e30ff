#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "engine/Component.h"
#include "engine/Task.h"
#include "toytrain/link/Train.h"
#include "ui/navigation/FailureSound.h"

namespace toytrain::update {
class TrainUpdate;
}

namespace toytrain::contentupdate {

/// The play screen's full-screen view of the content update: a title ("part n of m"), the
/// current set's preview picture and progress bar while it runs, then either the completed panel
/// or the failure panel, each with a button that closes the view. While the view is visible the
/// play screen leaves the back key to it: it is ignored during the update and closes the view
/// once a panel with its button shows. Every failure, an error of any kind inside the update
/// included, ends on the failure panel, heard once with the error sound: the connectivity's
/// dialog gives it for a link lost while the app runs, the view for everything else (once the
/// app is back, when the failure came while it was paused).
class TrainUpdateView : public QObject, public engine::Component {
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    /// The progress bar's fill, 0 to 1, for the current set.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    /// The current set's picture name ("depot", "blazeTunnel", "cascade", "turnpike",
    /// "moonlitStation"); empty when none shows.
    Q_PROPERTY(QString previewImage READ previewImage NOTIFY changed)
    /// The `SoundTarget` name of the toy whose picture shows for the current set; empty when
    /// none shows.
    Q_PROPERTY(QString previewToy READ previewToy NOTIFY changed)
    Q_PROPERTY(bool completedVisible READ completedVisible NOTIFY changed)
    Q_PROPERTY(QString completedText READ completedText NOTIFY changed)
    Q_PROPERTY(bool failureVisible READ failureVisible NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    /// The button that closes the view; shown with either panel.
    Q_PROPERTY(bool buttonVisible READ buttonVisible NOTIFY changed)
    Q_PROPERTY(QString backButtonText READ backButtonText NOTIFY changed)

public:
    /// Called once when the play screen starts: hides the view and clears it.
    void Wake();
    /// Shows the view and runs the content update on the connected train. Without one, the
    /// failure panel shows at once. Does nothing while an update runs.
    void UpdateTrain();

    /// The tap on the panel's button (or the back key while it shows): hides the view.
    Q_INVOKABLE void confirm();

    bool visible() const { return _visible; }
    bool IsRunning() const { return _running; }
    QString title() const { return _title; }
    double progress() const { return _progress; }
    QString previewImage() const { return _previewImage; }
    QString previewToy() const { return _previewImage.isEmpty() ? QString() : _previewToy; }
    bool completedVisible() const { return _completedVisible; }
    QString completedText() const { return _completedText; }
    bool failureVisible() const { return _failureVisible; }
    QString failureText() const { return _failureText; }
    bool buttonVisible() const { return _buttonVisible; }
    QString backButtonText() const { return _backButtonText; }

    void Update() override;
    void OnApplicationPause(bool paused) override;

signals:
    void changed();

private:
    engine::Task RunUpdate(std::shared_ptr<link::Train> train);
    void ShowSet(std::size_t index, std::size_t count, const update::TrainUpdate& set);
    void ShowCompleted();
    /// False when the connectivity's dialog already sounded for a lost link.
    void ShowFailure(bool playErrorSound);
    void SetVisible(bool visible);

    bool _visible = false;
    bool _running = false;
    /// The app was paused while the update ran: the pause dropped the link, with no dialog.
    bool _pausedDuringUpdate = false;
    navigation::FailureSound _failureSound;
    QString _title;
    double _progress = 0;
    QString _previewImage;
    QString _previewToy;
    bool _completedVisible = false;
    QString _completedText;
    bool _failureVisible = false;
    QString _failureText;
    bool _buttonVisible = false;
    QString _backButtonText;
};

}  // namespace toytrain::contentupdate
