/*
 * Runs a connection attempt as a chain of reports: the permission answer starts the initialisation
 * coroutine, its success starts the connection coroutine, and that one's result ends the attempt.
 * The coroutines hold the attempt weakly and speak to it through `Report`, so they do not keep it
 * alive. A handler that ends the attempt checks the active flag, calls `CleanUp` and then runs the
 * owner's callback; the flag is down by then, so a second answer finds nothing to end.
 */
#include "toytrain/link/TavoConnectionAttempt.h"

#include <exception>

#include "common/Log.h"
#include "engine/Time.h"
#include "engine/AppTasks.h"
#include "engine/ScopedTask.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/Communicator.h"
#include "toytrain/link/Permissions.h"
#include "toytrain/link/TavoManager.h"

namespace toytrain::link {

using common::Log;
using engine::Time;

std::span<const common::EnumName<TavoConnectionErrorKind>> NameTable(TavoConnectionErrorKind)
{
    using E = TavoConnectionErrorKind;
    // Static, because the returned span still points into this table after the function has
    // returned.
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(PermissionsError),
        TOYTRAIN_NAMED(InitializationError),
        TOYTRAIN_NAMED(ConnectionError),
    };
    return entries;
}

std::shared_ptr<TavoConnectionAttempt> TavoConnectionAttempt::Create(float initTimeOutSeconds,
                                                                     float connectionTimeOutSeconds)
{
    // `make_shared` needs a public constructor; the private `Key` type marks it as meant for this
    // function, which gives the attempt the shared ownership that `weak_from_this` relies on.
    return std::make_shared<TavoConnectionAttempt>(Key{}, initTimeOutSeconds, connectionTimeOutSeconds);
}

TavoConnectionAttempt::TavoConnectionAttempt(Key, float initTimeOutSeconds, float connectionTimeOutSeconds)
    : _initTimeOutSeconds(initTimeOutSeconds), _connectionTimeOutSeconds(connectionTimeOutSeconds)
{
}

TavoConnectionAttempt::~TavoConnectionAttempt() { CleanUp(); }

void TavoConnectionAttempt::Begin()
{
    // Raised before the request, so that an answer given inside the call is not dropped by
    // `OnPermissionResult`.
    _isActiveAttempt = true;
    Permissions::RequestBluetoothPermission([attempt = weak_from_this()](bool isPermissionGranted) {
        if (auto self = attempt.lock()) self->OnPermissionResult(isPermissionGranted);
    });
}

void TavoConnectionAttempt::CleanUp()
{
    _isActiveAttempt = false;
    // Same key as in `StartConnectionStage`. Also reached on paths that never added the handler,
    // such as a refused permission.
    Communicator::TrainDisconnected().Remove(this);
    // The routine stopped here may be the one whose `Report` led to this call, so a coroutine must
    // keep its report as its last act.
    for (auto* routine : {&_initializeBluetoothRoutine, &_connectToTrainRoutine}) {
        if (*routine) (*routine)->Stop();
        routine->reset();
    }
}

void TavoConnectionAttempt::OnPermissionResult(bool isPermissionGranted)
{
    // An answer that comes after the attempt was cleaned up belongs to nobody.
    if (!_isActiveAttempt) return;
    if (isPermissionGranted) {
        _initializeBluetoothRoutine = engine::AppTasks::Start(InitializeBluetooth(weak_from_this(), _initTimeOutSeconds));
        return;
    }
    // Cleaned up before the callback, here and in the other endings: the owner may call `Begin`
    // again from inside it, and a later clean-up would end that new try.
    CleanUp();
    if (ErrorCallback) ErrorCallback(TavoConnectionErrorKind::PermissionsError);
}

void TavoConnectionAttempt::OnInitializationSuccess()
{
    if (!_isActiveAttempt) return;
    // The engine may be connected already; `InitializeBluetooth` then reports success at once and
    // the connection stage is skipped.
    if (!TavoManager::IsTrainConnected()) {
        StartConnectionStage();
        return;
    }
    CleanUp();
    if (SuccessCallback) SuccessCallback();
}

void TavoConnectionAttempt::OnInitializationFailure()
{
    if (!_isActiveAttempt) return;
    CleanUp();
    if (ErrorCallback) ErrorCallback(TavoConnectionErrorKind::InitializationError);
}

void TavoConnectionAttempt::OnConnectionSuccess()
{
    if (!_isActiveAttempt) return;
    CleanUp();
    if (SuccessCallback) SuccessCallback();
}

void TavoConnectionAttempt::OnConnectionFailure()
{
    if (!_isActiveAttempt) return;
    CleanUp();
    if (ErrorCallback) ErrorCallback(TavoConnectionErrorKind::ConnectionError);
}

void TavoConnectionAttempt::OnConnectionLost()
{
    if (!_isActiveAttempt) return;
    Log::Error("Train disconnected while connecting.");
    // As at the time-out: no scan or half-made link outlives the attempt.
    if (auto* manager = TavoManager::Instance()) manager->StopConnectionAttempt();
    CleanUp();
    if (ErrorCallback) ErrorCallback(TavoConnectionErrorKind::ConnectionError);
}

void TavoConnectionAttempt::StartConnectionStage()
{
    // Waiting for the time-out after the link is gone would only delay the error.
    Communicator::TrainDisconnected().Add(this, [attempt = weak_from_this()] {
        Report(attempt, &TavoConnectionAttempt::OnConnectionLost);
    });
    // Started after the handler is in place, so that a link lost during the first step is noticed.
    _connectToTrainRoutine = engine::AppTasks::Start(ConnectToTrain(weak_from_this(), _connectionTimeOutSeconds));
}

void TavoConnectionAttempt::Report(const std::weak_ptr<TavoConnectionAttempt>& attempt, Outcome outcome)
{
    // Held for the call: the owner may drop the attempt from inside its callback.
    if (auto self = attempt.lock()) ((*self).*outcome)();
}

engine::Task TavoConnectionAttempt::InitializeBluetooth(std::weak_ptr<TavoConnectionAttempt> attempt,
                                                        float initTimeOutSeconds)
{
    if (TavoManager::IsTrainConnected()) {
        Report(attempt, &TavoConnectionAttempt::OnInitializationSuccess);
        co_return;
    }
    Log::Info("Trying to initialize Bluetooth.");
    const float start = Time::realtimeSinceStartup();
    // The platform may never answer: past the limit the initialisation is abandoned.
    const engine::ScopedTask initialization(engine::AppTasks::Start(BluetoothImplementation::Init()));
    while (initialization.IsRunning() && Time::realtimeSinceStartup() - start < initTimeOutSeconds) {
        co_await engine::NextFrame{};
    }
    // The platform's state decides, not the way the loop ended: a task that finished without
    // initialising is a failure, and a state reached just as the limit ran out is still a success.
    if (BluetoothImplementation::IsInitialized()) {
        Report(attempt, &TavoConnectionAttempt::OnInitializationSuccess);
    } else {
        Log::Error("Failed to initialize Bluetooth.");
        Report(attempt, &TavoConnectionAttempt::OnInitializationFailure);
    }
}

engine::Task TavoConnectionAttempt::ConnectToTrain(std::weak_ptr<TavoConnectionAttempt> attempt,
                                                   float connectionTimeOutSeconds)
{
    if (TavoManager::IsTrainConnected()) {
        Report(attempt, &TavoConnectionAttempt::OnConnectionSuccess);
        co_return;
    }
    Log::Info("Trying to connect to train.");
    if (auto* manager = TavoManager::Instance()) {
        // A scan left running by an attempt that was dropped refuses a second one; it looks for
        // the same engine, so the limit below still decides.
        try {
            manager->ConnectToTrain();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
    Log::Info("TavoManager.Instance.ConnectToTrain();");
    // The clock starts after the call above, so time spent inside it does not count against the
    // limit.
    const float start = Time::realtimeSinceStartup();
    // The limit is tested first: an engine that connects in the step the time runs out is too late.
    while (Time::realtimeSinceStartup() - start < connectionTimeOutSeconds) {
        if (TavoManager::IsTrainConnected()) {
            Report(attempt, &TavoConnectionAttempt::OnConnectionSuccess);
            co_return;
        }
        co_await engine::NextFrame{};
    }
    Log::Error("Connecting to train timed out.");
    // Stopped before the report: the callback may start a new attempt, whose scan a later stop
    // would end.
    if (auto* manager = TavoManager::Instance()) manager->StopConnectionAttempt();
    Report(attempt, &TavoConnectionAttempt::OnConnectionFailure);
}

}  // namespace toytrain::link
