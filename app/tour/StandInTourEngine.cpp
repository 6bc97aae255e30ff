/*
 * Answers the tour's questions about an engine in another process by blocking D-Bus calls. The
 * getters for speed, light, sounds and programs share one cached state map, which State refreshes
 * once it is too old; SlotDecodes caches an answer per slot in the same way. Both go through Call,
 * which turns a failed call into an empty result, so the getters fall back to zero, false or
 * nothing.
 */
#include "app/tour/StandInTourEngine.h"

#include <cstdio>

#include <QDBusArgument>
#include <QDBusMessage>

#include "common/Log.h"

namespace toytrain::app {

namespace {

constexpr const char* Service = "org.bluez";
constexpr const char* ControlPath = "/org/toytrain/standin";
constexpr const char* ControlInterface = "org.toytrain.BluezStandIn1";

}  // namespace

// The name is declared before the bus in the class, so it is already set when the connection is
// opened under it.
StandInTourEngine::StandInTourEngine(const QString& busAddress)
    : _connectionName("toytrain-tour-engine"), _bus(QDBusConnection::connectToBus(busAddress, _connectionName))
{
    // A failed connection is only logged: the object stays usable, and its reads give the
    // defaults.
    if (!_bus.isConnected()) {
        common::Log::Error("The tour cannot reach the stand-in's bus {0}: {1}", busAddress.toStdString(),
                           _bus.lastError().message().toStdString());
    }
}

StandInTourEngine::~StandInTourEngine()
{
    std::printf("tour: read the stand-in's engine with %d calls\n", _calls);
    std::fflush(stdout);
    QDBusConnection::disconnectFromBus(_connectionName);
}

std::optional<QVariantList> StandInTourEngine::Call(const QString& method, const QVariantList& arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, ControlPath, ControlInterface, method);
    call.setArguments(arguments);
    ++_calls;
    // Block waits without running the event loop, so the calling thread stands still until the
    // reply or the time limit.
    const QDBusMessage reply = _bus.call(call, QDBus::Block, CallMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        // Said once per kind of failure, not once per frame.
        if (reply.errorMessage() != _lastError) {
            _lastError = reply.errorMessage();
            common::Log::Error("The stand-in did not answer {0}: {1}", method.toStdString(), _lastError.toStdString());
        }
        return std::nullopt;
    }
    // A success forgets the last error, so the same failure is logged again if it returns later.
    _lastError.clear();
    return reply.arguments();
}

QVariantMap StandInTourEngine::MapOf(const QVariant& value)
{
    // A map nested in a D-Bus reply arrives still marshalled as a QDBusArgument and has to be
    // unpacked; a plain map takes the second way.
    if (value.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(value);
    return value.toMap();
}

// An engine that cannot be read reads as stopped, dark and empty: the step waiting on it times out.
const QVariantMap& StandInTourEngine::State() const
{
    if (_reading.age.isValid() && _reading.age.elapsed() < RefreshMilliseconds) return _reading.state;
    const auto reply = Call("EngineState", {});
    _reading.state = reply && !reply->isEmpty() ? MapOf(reply->first()) : QVariantMap();
    // Started after failures too, so an engine that does not answer is not called again until the
    // interval has passed.
    _reading.age.start();
    return _reading.state;
}

int StandInTourEngine::Speed() const { return State().value("Speed").toInt(); }

bool StandInTourEngine::Backward() const { return State().value("Backward").toBool(); }

bool StandInTourEngine::LightOn() const { return State().value("Light").toInt() != 0; }

std::optional<std::uint8_t> StandInTourEngine::SoundChoice(std::uint8_t target) const
{
    const QVariantMap choices = MapOf(State().value("SoundChoices"));
    const QVariant choice = choices.value(QString::number(target));
    // A missing key gives an invalid variant, which keeps "no choice" apart from a choice of 0.
    if (!choice.isValid()) return std::nullopt;
    return static_cast<std::uint8_t>(choice.toUInt());
}

bool StandInTourEngine::ProgramPlays(std::uint8_t tag, std::uint8_t slot) const
{
    const QVariantMap programs = MapOf(State().value("Programs"));
    // Keys are decimal text, so tag 7 is looked up as "7"; an unknown tag gives an empty array and
    // so false.
    return programs.value(QString::number(tag)).toByteArray().contains(static_cast<char>(slot));
}

bool StandInTourEngine::HasPlayed(std::uint8_t slot) const
{
    return State().value("PlayedSounds").toByteArray().contains(static_cast<char>(slot));
}

bool StandInTourEngine::SlotDecodes(std::uint8_t slot) const
{
    // The first question about a slot creates its entry with an unstarted timer, which forces a
    // call.
    SlotReading& reading = _slots[slot];
    if (reading.age.isValid() && reading.age.elapsed() < RefreshMilliseconds) return reading.decodes;
    const auto reply = Call("SlotDecodes", {QVariant::fromValue(static_cast<uchar>(slot))});
    reading.decodes = reply && !reply->isEmpty() && reply->first().toBool();
    reading.age.start();
    return reading.decodes;
}

}  // namespace toytrain::app
