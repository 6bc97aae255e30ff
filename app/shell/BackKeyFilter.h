#pragma once

#include <QObject>

namespace toytrain::app {

/// The desktop's back key: Escape (and the platform's Back key) and the mouse's back button
/// press the engine's back key.
class BackKeyFilter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace toytrain::app
