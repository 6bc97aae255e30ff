#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/Task.h"
#include "engine/TaskRunner.h"
#include "toytrain/link/TavoConnectionErrorKind.h"

namespace toytrain::link {

/// One try at reaching the engine, in three stages: the runtime permissions, BLE initialisation
/// and the connection (scan, connect, characteristic discovery), the last two each limited in
/// real time. A link that drops while connecting ends the connection stage at once. It ends with
/// exactly one of its callbacks, unless it is cleaned up first: from then on every answer it
/// still receives is ignored. The stages run on the app-wide task
/// runner and hold the attempt only weakly, so dropping the attempt ends them as well.
class TavoConnectionAttempt : public std::enable_shared_from_this<TavoConnectionAttempt> {
    struct Key {};

public:
    using SuccessHandler = std::function<void()>;
    using ErrorHandler = std::function<void(TavoConnectionErrorKind)>;

    static std::shared_ptr<TavoConnectionAttempt> Create(float initTimeOutSeconds, float connectionTimeOutSeconds);

    TavoConnectionAttempt(Key, float initTimeOutSeconds, float connectionTimeOutSeconds);
    TavoConnectionAttempt(const TavoConnectionAttempt&) = delete;
    TavoConnectionAttempt& operator=(const TavoConnectionAttempt&) = delete;
    ~TavoConnectionAttempt();

    /// Set by the owner before `Begin`.
    SuccessHandler SuccessCallback;
    ErrorHandler ErrorCallback;

    /// Asks for the permissions; the stages follow from the answer.
    void Begin();
    /// Ends the attempt without a callback: stops the running stage.
    void CleanUp();

    bool IsActiveAttempt() const { return _isActiveAttempt; }

private:
    using Outcome = void (TavoConnectionAttempt::*)();

    void OnPermissionResult(bool isPermissionGranted);
    void OnInitializationSuccess();
    void OnInitializationFailure();
    void OnConnectionSuccess();
    void OnConnectionFailure();
    void OnConnectionLost();
    void StartConnectionStage();

    /// Tells the attempt, if it still exists, how a stage ended.
    static void Report(const std::weak_ptr<TavoConnectionAttempt>& attempt, Outcome outcome);
    static engine::Task InitializeBluetooth(std::weak_ptr<TavoConnectionAttempt> attempt, float initTimeOutSeconds);
    static engine::Task ConnectToTrain(std::weak_ptr<TavoConnectionAttempt> attempt, float connectionTimeOutSeconds);

    std::optional<engine::TaskHandle> _initializeBluetoothRoutine;
    std::optional<engine::TaskHandle> _connectToTrainRoutine;
    const float _initTimeOutSeconds;
    const float _connectionTimeOutSeconds;
    bool _isActiveAttempt = false;
};

}  // namespace toytrain::link
