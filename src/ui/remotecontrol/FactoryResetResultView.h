#pragma once

#include <QObject>
#include <QString>

#include "engine/Component.h"

namespace toytrain::remotecontrol {

/// The play screen's notice of how a factory reset asked for in the parents' area ended: a
/// headline, a text and a button that closes it. A failure is announced with the error sound.
class FactoryResetResultView : public QObject, public engine::Component {
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(bool succeeded READ succeeded NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)

public:
    /// Shows the notice for a reset the engine confirmed (`succeeded`) or did not.
    void Show(bool succeeded);
    /// The tap on the notice's button (or the back key while it shows): hides it.
    Q_INVOKABLE void confirm();

    bool visible() const { return _visible; }
    bool succeeded() const { return _succeeded; }
    QString headline() const { return _headline; }
    QString content() const { return _content; }

    void Update() override;

signals:
    void changed();

private:
    bool _visible = false;
    bool _succeeded = false;
    QString _headline;
    QString _content;
};

}  // namespace toytrain::remotecontrol
