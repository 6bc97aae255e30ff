#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include <QByteArray>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QString>
#include <QVariantMap>

#include "app/tour/TourEngine.h"

namespace toytrain::app {

/// The engine the stand-in bluetoothd runs, read over its control interface
/// (`org.toytrain.BluezStandIn1` on the private bus the app's Bluetooth talks on). The stand-in
/// is another process, so every read is a call on the bus: its engine's state is read at most
/// once per `RefreshMilliseconds` of wall time, and only when a step asks.
class StandInTourEngine : public TourEngine {
public:
    static constexpr qint64 RefreshMilliseconds = 50;
    /// Bounds each call; the stand-in answers within a millisecond or two.
    static constexpr int CallMilliseconds = 2000;

    explicit StandInTourEngine(const QString& busAddress);
    ~StandInTourEngine() override;

    int Speed() const override;
    bool Backward() const override;
    bool LightOn() const override;
    std::optional<std::uint8_t> SoundChoice(std::uint8_t target) const override;
    bool ProgramPlays(std::uint8_t tag, std::uint8_t slot) const override;
    bool HasPlayed(std::uint8_t slot) const override;
    bool SlotDecodes(std::uint8_t slot) const override;

    /// Calls made on the stand-in so far.
    int Calls() const { return _calls; }

private:
    struct Reading {
        QVariantMap state;
        QElapsedTimer age;
    };
    struct SlotReading {
        bool decodes = false;
        QElapsedTimer age;
    };

    const QVariantMap& State() const;
    std::optional<QVariantList> Call(const QString& method, const QVariantList& arguments) const;
    static QVariantMap MapOf(const QVariant& value);

    QString _connectionName;
    QDBusConnection _bus;
    mutable Reading _reading;
    mutable std::map<std::uint8_t, SlotReading> _slots;
    mutable int _calls = 0;
    mutable QString _lastError;
};

}  // namespace toytrain::app
