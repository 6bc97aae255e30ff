// Feeds a connected train's receive path while a sound upload and a wait for an answer run, as a
// noisy, slow or hostile engine would, and checks the upload's contract.
//
// Input, read byte by byte (missing bytes read as 0):
//   the stream's length past its 12-byte header (b % 120), the wait's time-out (0.25 + (b % 40) / 4 s),
//   flags (bit 0: a sound change is written before the upload; bit 1: the BLE layer never reports
//   a write done);
//   then at most `MaxSteps` steps, each led by a control byte c, while the script is younger
//   than `ScriptSeconds`:
//     c % 8 == 0  run (c / 8) % 16 + 1 frames;
//     1 / 2       a change-sound answer: success / failure (payload: the next byte, made non-zero);
//     3           another frame: identifier byte, payload of 1 + b % 8 bytes;
//     4           a raw notification of b % 24 bytes: anything at all;
//     5           a sound change written by the app;
//     6           the caller stops the upload's token;
//     7           the link drops.
// Afterwards frames run, with no more input, until the upload and the wait end.
//
// Checked: the upload and the wait always end (within bounds in simulated time); the upload's
// header goes out only once no sound change awaits its answer; `Confirmed` comes only from a
// success after the end packet that no earlier request was owed, after every packet was
// written; `Refused` only from a failure that no earlier request was owed. The engine answers in
// the order it was written to, so an answer goes to the oldest request still awaiting one.

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "common/Log.h"
#include "engine/AppTasks.h"
#include "engine/Engine.h"
#include "engine/StaticResets.h"
#include "engine/Time.h"
#include "fuzz/LinkFuzzing.h"
#include "platform/IBleCentral.h"
#include "platform/Services.h"
#include "toytrain/link/ConnectionInfo.h"
#include "toytrain/link/Train.h"
#include "toytrain/link/UploadOutcome.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

using namespace toytrain;
using common::Bytes;
using link::Train;
using link::UploadOutcome;
using protocol::TavoCommandMessage;
using protocol::TavoMessageIdentifier;

namespace {
constexpr int MaxSteps = 64;
/// Below `Train::SoundChangeAnswerSeconds`: no answer owed in the script is given up on.
constexpr double ScriptSeconds = 12.0;
constexpr double FrameSeconds = 1.0 / 30.0;
/// Simulated seconds after the script within which everything must have ended.
constexpr double EndSeconds = 2 * Train::UploadConfirmationTimeoutSeconds + 10.0;

/// A central that hands the train's subscription to the fuzzer, notes every write and reports
/// writes with response done in the next step, unless told never to.
class ScriptedCentral final : public fuzzing::SubscribingCentral {
public:
    struct Write {
        Bytes bytes;
        bool withResponse;
        double realTime;
    };

    std::vector<Write> writes;
    std::vector<WrittenCallback> pendingReports;
    bool reportWrites = true;

    void WriteCharacteristic(const std::string&, const std::string&, const std::string& characteristic,
                             const Bytes& data, int length, bool withResponse, WrittenCallback onWritten) override
    {
        writes.push_back({Bytes(data.begin(), data.begin() + length), withResponse, engine::Time::realtimeAsDouble()});
        if (withResponse && onWritten && reportWrites) {
            pendingReports.push_back([onWritten, characteristic](const std::string&) { onWritten(characteristic); });
        }
    }

    void DeliverReports()
    {
        auto reports = std::move(pendingReports);
        pendingReports.clear();
        for (auto& report : reports) report("");
    }
};

using fuzzing::Reader;

void Check(bool holds)
{
    if (!holds) std::abort();
}

bool IsUploadHeader(const Bytes& bytes) { return bytes.size() == 8 && bytes[0] == 0xAA && bytes[1] == 6 && bytes[2] == 6; }

/// A change-sound answer as the train received it, and to whom the engine gave it.
struct Answer {
    bool success;
    double realTime;
    bool endWritten;
};

/// What the train must have made of the script, kept apart from how it does it.
struct Model {
    /// When the sound changes still awaiting their answers were written, oldest first.
    std::deque<double> owed;
    std::optional<double> headerAt;
    std::optional<double> endAt;
    bool headerWhileOwed = false;
    /// The answers that were the upload's, in order.
    std::vector<Answer> uploadAnswers;
    std::optional<double> interruptedAt;

    /// Gives up, as the train does, on answers owed for longer than it waits for them.
    void ForgetOverdue(double now)
    {
        while (!owed.empty() && now > owed.front() + Train::SoundChangeAnswerSeconds) owed.pop_front();
    }

    void Heard(const TavoCommandMessage& message, bool uploadRunning)
    {
        if (message.MessageId() != TavoMessageIdentifier::ChangeSoundResponse) return;
        const double now = engine::Time::realtimeAsDouble();
        ForgetOverdue(now);
        // From its header until it is decided, the upload takes what no earlier request is owed.
        const bool uploadListens = headerAt && uploadRunning && !Deciding();
        if (!owed.empty() && (!uploadListens || !endAt || owed.front() <= *endAt)) {
            owed.pop_front();
            return;
        }
        const auto& payload = *message.Payload();
        if (uploadListens) uploadAnswers.push_back({!payload.empty() && payload[0] == 0, now, endAt.has_value()});
    }

    /// The first answer that decides the upload: a failure, or a success after the end packet.
    const Answer* Deciding() const
    {
        for (const auto& answer : uploadAnswers) {
            if (!answer.success || answer.endWritten) return &answer;
        }
        return nullptr;
    }
};

ScriptedCentral& Central()
{
    static const auto central = std::make_shared<ScriptedCentral>();
    return *central;
}

void ResetWorld()
{
    engine::Engine::Reset();
    engine::StaticResets::RunAll();
    platform::Services::Clear();
    platform::Services::InstallHeadless(".");
    auto& central = Central();
    central.onData = nullptr;
    central.writes.clear();
    central.pendingReports.clear();
    central.reportWrites = true;
    // The shared pointer is kept by `Central`; the services hold another.
    static const std::shared_ptr<ScriptedCentral> held(&central, [](ScriptedCentral*) {});
    platform::Services::SetBle(held);
    common::Log::SetSink([](common::LogLevel, const std::string&) {});
}

Bytes Frame(TavoMessageIdentifier identifier, Bytes payload)
{
    return TavoCommandMessage(identifier, std::move(payload)).RawBytes();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader input({data, size});
    ResetWorld();
    auto& central = Central();
    const auto step = [&central] {
        central.DeliverReports();
        engine::Engine::Tick(FrameSeconds);
    };
    const auto notify = [&central](const Bytes& bytes) {
        if (central.onData) central.onData("", "", bytes);
    };

    const std::string address = "E0:7D:EA:00:00:01";
    auto train = Train::FromConnection(
        link::ConnectionInfo(link::DeviceSignature{std::string(link::TavoZentraTrainConfig::Name), address}, {}));
    step();
    Check(static_cast<bool>(central.onData));

    Bytes stream(12 + input.Byte() % 120);
    for (std::size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<std::uint8_t>(i * 13 + 5);
    const std::size_t packets = 1 + (stream.size() + 15) / 16;
    const float waitSeconds = 0.25f + static_cast<float>(input.Byte() % 40) / 4.0f;
    const std::uint8_t flags = input.Byte();
    central.reportWrites = (flags & 2) == 0;

    Model model;
    const auto soundChange =
        protocol::TavoMessageBuilder::CreateChangeSoundRequestMessages(TavoCommandMessage::SoundTarget::Horn,
                                                                       TavoCommandMessage::SoundSkin::Skin2)
            .front();
    const auto writeSoundChange = [&] {
        model.owed.push_back(engine::Time::realtimeAsDouble());
        train->ExecuteMessage(soundChange);
    };
    if (flags & 1) writeSoundChange();

    engine::TaskHandle uploadHandle;
    const void* listener = &model;
    train->MessageReceived.Add(listener, [&](const TavoCommandMessage& message) {
        model.Heard(message, uploadHandle.IsRunning());
    });
    // Whether the model saw the header go out while an answer was still owed.
    auto noteWrites = [&, seen = std::size_t{0}]() mutable {
        for (; seen < central.writes.size(); ++seen) {
            const auto& write = central.writes[seen];
            if (IsUploadHeader(write.bytes) && !model.headerAt) {
                model.headerAt = write.realTime;
                model.ForgetOverdue(write.realTime);
                model.headerWhileOwed = !model.owed.empty();
            }
        }
    };

    std::stop_source cancel;
    auto upload = train->SendAudio(TavoCommandMessage::SoundID::TrainRecord, stream, nullptr, nullptr, nullptr,
                                   cancel.get_token());
    uploadHandle = engine::AppTasks::Start(upload.TakeTask());
    auto waitHandle = engine::AppTasks::Start(train->WaitForResponse(TavoMessageIdentifier::ChangeSoundRequest, waitSeconds));
    const double waitStart = engine::Time::realtimeAsDouble();
    std::optional<double> waitEndedAt;

    const auto uploadWrites = [&] {
        std::size_t count = 0;
        for (const auto& write : central.writes) count += IsUploadHeader(write.bytes) || write.bytes.size() == 16;
        return count;
    };
    const auto afterFrame = [&] {
        noteWrites();
        if (!model.endAt && model.headerAt && uploadWrites() == packets) {
            model.endAt = central.writes.back().realTime;
        }
        if (!waitEndedAt && !waitHandle.IsRunning()) waitEndedAt = engine::Time::realtimeAsDouble();
    };
    afterFrame();

    const double scriptStart = engine::Time::realtimeAsDouble();
    for (int i = 0; i < MaxSteps && !input.AtEnd(); ++i) {
        if (engine::Time::realtimeAsDouble() - scriptStart > ScriptSeconds) break;
        const std::uint8_t control = input.Byte();
        switch (control % 8) {
        case 0:
            for (int f = 0; f < (control / 8) % 16 + 1; ++f) {
                step();
                afterFrame();
            }
            break;
        case 1: notify(Frame(TavoMessageIdentifier::ChangeSoundResponse, {0})); break;
        case 2: notify(Frame(TavoMessageIdentifier::ChangeSoundResponse, {static_cast<std::uint8_t>(input.Byte() | 1)})); break;
        case 3: {
            const auto identifier = static_cast<TavoMessageIdentifier>(input.Byte());
            Bytes payload(1 + input.Byte() % 8);
            for (auto& byte : payload) byte = input.Byte();
            notify(Frame(identifier, payload));
            break;
        }
        case 4: {
            Bytes raw(input.Byte() % 24);
            for (auto& byte : raw) byte = input.Byte();
            notify(raw);
            break;
        }
        case 5: writeSoundChange(); break;
        case 6:
            if (!model.interruptedAt) model.interruptedAt = engine::Time::realtimeAsDouble();
            cancel.request_stop();
            break;
        default:
            if (!model.interruptedAt) model.interruptedAt = engine::Time::realtimeAsDouble();
            train->SetIsConnected(false);
            break;
        }
        afterFrame();
    }

    const double endBy = engine::Time::realtimeAsDouble() + EndSeconds;
    while ((uploadHandle.IsRunning() || waitHandle.IsRunning()) && engine::Time::realtimeAsDouble() < endBy) {
        step();
        afterFrame();
    }
    Check(!uploadHandle.IsRunning());
    Check(!waitHandle.IsRunning());
    Check(*waitEndedAt <= waitStart + waitSeconds + 2 * FrameSeconds);
    Check(!model.headerWhileOwed);

    const auto outcome = upload.Outcome();
    Check(outcome.has_value());
    const Answer* deciding = model.Deciding();
    if (*outcome == UploadOutcome::Confirmed) {
        Check(deciding && deciding->success && deciding->endWritten);
        Check(deciding->realTime <= *model.endAt + Train::UploadConfirmationTimeoutSeconds);
        Check(!model.interruptedAt || *model.interruptedAt >= deciding->realTime);
        Check(uploadWrites() == packets);
    }
    if (*outcome == UploadOutcome::Refused) Check(deciding && !deciding->success);
    train->MessageReceived.Remove(listener);
    return 0;
}
