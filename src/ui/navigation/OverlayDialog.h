#pragma once

#include <functional>

#include "engine/Task.h"
#include "ui/navigation/Scene.h"

namespace toytrain::navigation {

/// One request to show a dialog scene and hear its outcome. The caller starts the returned
/// task on one of its own components; the task copies what it needs, so the dialog object may
/// go away at once.
class OverlayDialog {
public:
    using Callback = std::function<void()>;

    /// Either callback may be empty.
    OverlayDialog(Scene scene, Callback onConfirm, Callback onCancel);

    /// Adds the scene and, once its screen exists, attaches the callbacks to it.
    engine::Task Show() const;
    /// As `Show`, unless the scene is already loaded: then nothing is added or attached.
    engine::Task ShowIfNeeded() const;
    /// An error dialog: the error sound at once, also when the dialog already shows, then as
    /// `ShowIfNeeded`. Every error dialog is heard this way.
    engine::Task ShowErrorIfNeeded() const;

private:
    static engine::Task AddSceneAndRegisterCallbacks(Scene scene, Callback onConfirm, Callback onCancel);
    static engine::Task AddSceneUnlessLoaded(Scene scene, Callback onConfirm, Callback onCancel);

    const Callback _onConfirm;
    const Callback _onCancel;
    const Scene _scene;
};

}  // namespace toytrain::navigation
