#pragma once

#include <QObject>
#include <QPointer>

#include "engine/Component.h"

namespace toytrain::app {

/// A scene component with a look, that counts the probes destroyed while their look still existed.
class ProbeComponent : public QObject, public engine::Component {
    Q_OBJECT
    Q_PROPERTY(QObject* look READ look WRITE setLook NOTIFY lookChanged)

public:
    static inline int diedBeforeTheirLook = 0;

    ~ProbeComponent() override
    {
        if (_look) ++diedBeforeTheirLook;
    }

    QObject* look() const { return _look; }
    void setLook(QObject* look)
    {
        _look = look;
        emit lookChanged();
    }

signals:
    void lookChanged();

private:
    QPointer<QObject> _look;
};

}  // namespace toytrain::app
