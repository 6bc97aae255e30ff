#pragma once

#include <functional>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "common/InputBoundary.h"

namespace toytrain::app {

/// One button of the simulator panel: a name and what pressing it does.
class SimulatorAction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SimulatorAction is made by the panel.")
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    SimulatorAction(QString name, std::function<void()> action, QObject* parent)
        : QObject(parent), _name(std::move(name)), _action(std::move(action))
    {
    }

    QString name() const { return _name; }
    Q_INVOKABLE void trigger() { common::RunInputHandler([this] { _action(); }); }

private:
    QString _name;
    std::function<void()> _action;
};

}  // namespace toytrain::app
