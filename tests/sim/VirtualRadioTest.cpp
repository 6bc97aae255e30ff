/*
 * Checks a virtual Bluetooth radio on simulated time, from start-up through scanning, connecting,
 * writing and notifying to shutdown. Each test makes its own harness and radio, calls the radio
 * directly or through a test central, runs frames, and compares what the callbacks collected with
 * what the radio or the peripheral recorded. Many tests look both before and after running frames,
 * because an answer has to come in a later frame and not inside the call. Scanning and connecting
 * need an initialised radio, so that comes first unless its absence is what is tested.
 */
#include "sim/VirtualRadio.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "common/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "TestCentral.h"

using namespace toytrain;
using namespace toytrain::sim;
using engine::Time;
using engine::testing::Harness;
using sim::testing::Hex;
using sim::testing::TestCentral;

namespace {
// One call of the scan callback. A peripheral without a name is reported with no value, and the
// time is real time, the clock against which the tests measure intervals.
struct Report {
    std::string address;
    std::optional<std::string> name;
    double time;
};

// Collects the reports of a scan. The callback given to the radio keeps a pointer to this object,
// so it must neither move nor be copied away while reports can still come.
struct Scan {
    std::vector<Report> reports;

    void Start(VirtualRadio& radio, platform::IBleCentral::ScanOptions options = {})
    {
        radio.ScanForPeripherals(
            options,
            [this](const std::string& address, const std::optional<std::string>& name) {
                reports.push_back({address, name, Time::realtimeAsDouble()});
            },
            nullptr);
    }

    // Gives the report times for one address in order of arrival, so that neighbours can be
    // subtracted; the list is empty if the address was not reported.
    std::vector<double> TimesOf(const std::string& address) const
    {
        std::vector<double> times;
        for (const auto& r : reports)
            if (r.address == address) times.push_back(r.time);
        return times;
    }
};

// Starts the radio and runs frames until it has reported success, for at most 1 s. The error
// callback is null, so this is for radios that are set to succeed.
void Initialize(Harness& harness, VirtualRadio& radio)
{
    bool done = false;
    radio.Initialize(
        true, false, [&] { done = true; }, nullptr);
    harness.RunUntil([&] { return done; }, 1);
}

// Lists "service characteristic" pairs service by service, in the peripheral's own order.
// Comparing such lists checks the order of discovery as well as its content.
std::vector<std::string> FlattenedCharacteristics(const VirtualPeripheral& peripheral)
{
    std::vector<std::string> all;
    for (const auto& service : peripheral.Services())
        for (const auto& characteristic : service.characteristics)
            all.push_back(service.uuid + " " + characteristic.uuid);
    return all;
}
}  // namespace

TEST(VirtualRadio, InitialisationAnswersInALaterFrameWithSuccessAnErrorOrNothingAsItsKnobSays)
{
    using Answer = VirtualRadio::InitializeAnswer;
    struct Case {
        Answer answer;
        bool initialised;
        std::optional<std::string> error;
    };
    for (const Case& c : {Case{Answer::Success, true, std::nullopt}, Case{Answer::Error, false, "Adapter unplugged"},
                          Case{Answer::Never, false, std::nullopt}}) {
        Harness harness;
        VirtualRadio radio;
        radio.initializeAnswer = c.answer;
        // The text is set in all three cases, but only the Error answer may deliver it.
        radio.initializeError = "Adapter unplugged";
        TestCentral central(radio);
        central.Initialize();
        // Nothing may have been answered yet, as no frame has run since the call.
        EXPECT_FALSE(central.initialized);
        EXPECT_FALSE(central.initializeError);
        // Long enough that silence in the Never case means no answer and not a late one.
        harness.RunFor(5);
        EXPECT_EQ(central.initialized, c.initialised);
        EXPECT_EQ(radio.IsInitialized(), c.initialised);
        EXPECT_EQ(central.initializeError, c.error);
    }
}

namespace {
// Calls the radio from within a frame and notes the frame numbers of the call and of its answer.
// The radio is set only after the component was added, which relies on Start running after the
// scene's builder has returned.
struct InitialisesInStart : engine::Component {
    VirtualRadio* radio = nullptr;
    std::uint64_t calledIn = 0;
    std::uint64_t answeredIn = 0;
    void Start() override
    {
        calledIn = Time::frameCount();
        radio->Initialize(
            true, false, [this] { answeredIn = Time::frameCount(); }, nullptr);
    }
};
}  // namespace

TEST(VirtualRadio, ACallCausedInAComponentsStartIsAnsweredInALaterFrame)
{
    Harness harness;
    VirtualRadio radio;
    // Even with no delay at all the answer must wait for the next frame, so the two frame numbers
    // differ by exactly one.
    radio.initializeSeconds = 0;
    InitialisesInStart* component = nullptr;
    engine::SceneManager::RegisterScene("Radio", [&](engine::Scene& scene) {
        component = scene.Add<InitialisesInStart>();
        component->radio = &radio;
    });
    engine::SceneManager::LoadScene("Radio");
    harness.RunFrames(3);
    ASSERT_NE(component, nullptr);
    // Still 0 if Start never ran, in which case the comparison of the frames would mean nothing.
    EXPECT_GT(component->calledIn, 0u);
    EXPECT_EQ(component->answeredIn, component->calledIn + 1);
}

TEST(VirtualRadio, AScanReportsEveryAdvertisingPeripheralRepeatedlyAtARealisticInterval)
{
    Harness harness;
    VirtualRadio radio;
    auto engine = radio.AddEngine();
    auto speaker = radio.AddDevice("JBL Flip 5");
    auto nameless = radio.AddDevice(std::nullopt);
    auto quiet = radio.AddDevice("Quiet");
    // It exists in range but does not advertise, so it must stay out of the reports.
    quiet->advertising = false;
    Initialize(harness, radio);
    Scan scan;
    scan.Start(radio);
    // Taken on the same clock as the reports, with no frame run since the scan started.
    const double start = Time::realtimeAsDouble();
    harness.RunFor(6);

    // The engine is converted by hand because the elements of a braced list in a loop must share
    // one type.
    for (const auto& peripheral : {std::shared_ptr<VirtualPeripheral>(engine), speaker, nameless}) {
        const auto times = scan.TimesOf(peripheral->Address());
        // Between 20 and 60 reports in 6 s means an average interval between 0.3 s and 0.1 s.
        ASSERT_GE(times.size(), 20u) << peripheral->Address();
        EXPECT_LE(times.size(), 60u);
        // The first report also waits at least one minimum interval and does not come with the
        // start of the scan.
        EXPECT_GE(times.front() - start, radio.advertisingIntervalMinSeconds - 1e-6);
        for (std::size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], radio.advertisingIntervalMinSeconds - 1e-6);
            // Reports are handed out in frames, so an interval may run over its maximum by up to
            // one frame.
            EXPECT_LE(times[i] - times[i - 1], radio.advertisingIntervalMaxSeconds + harness.FrameSeconds() + 1e-6);
        }
    }
    EXPECT_TRUE(scan.TimesOf(quiet->Address()).empty());
    for (const auto& report : scan.reports) {
        if (report.address == engine->Address()) {
            EXPECT_EQ(report.name, std::optional<std::string>("Zentr 2.0"));
        }
        if (report.address == nameless->Address()) {
            EXPECT_EQ(report.name, std::nullopt);
        }
    }
}

TEST(VirtualRadio, PeripheralsAddedOrRemovedWhileScanningAppearAndDisappearAndStoppingEndsTheReports)
{
    Harness harness;
    VirtualRadio radio;
    auto engine = radio.AddEngine();
    Initialize(harness, radio);
    Scan scan;
    scan.Start(radio);
    harness.RunFor(1);
    // Added during the running scan, it must be found without starting a new one.
    auto late = radio.AddDevice("Late");
    harness.RunFor(1);
    EXPECT_FALSE(scan.TimesOf(late->Address()).empty());

    radio.Remove(*engine);
    // Counted right after the removal with no frame in between, so that a report already due at
    // that moment would be caught as well. The shared pointer held here keeps the removed engine's
    // address readable.
    const auto engineReports = scan.TimesOf(engine->Address()).size();
    EXPECT_GT(engineReports, 0u);
    harness.RunFor(1);
    EXPECT_EQ(scan.TimesOf(engine->Address()).size(), engineReports);

    radio.StopScan();
    const auto all = scan.reports.size();
    harness.RunFor(1);
    EXPECT_EQ(scan.reports.size(), all);
}

TEST(VirtualRadio, AScanFilteredByServiceReportsOnlyPeripheralsAdvertisingIt)
{
    Harness harness;
    VirtualRadio radio;
    auto engine = radio.AddEngine();
    auto other = radio.AddDevice("Other");
    Initialize(harness, radio);
    Scan scan;
    // The filter holds one service. The engine advertises it and the plain device does not.
    scan.Start(radio, {{"b11b0001-bf9b-4a20-ba07-9218fec577d7"}});
    harness.RunFor(2);
    EXPECT_FALSE(scan.TimesOf(engine->Address()).empty());
    EXPECT_TRUE(scan.TimesOf(other->Address()).empty());
}

TEST(VirtualRadio, ScanningBeforeInitialisationReportsNothingAndSaysWhy)
{
    Harness harness;
    VirtualRadio radio;
    // An advertising engine is present, so the empty result comes from the radio not being
    // initialised and not from an empty room.
    radio.AddEngine();
    common::LogCapture log;
    Scan scan;
    scan.Start(radio);
    harness.RunFor(2);
    EXPECT_TRUE(scan.reports.empty());
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "not initialised"));
}

TEST(VirtualRadio, ConnectingReportsEveryCharacteristicServiceByServiceAfterADelay)
{
    Harness harness;
    VirtualRadio radio;
    auto engine = radio.AddEngine();
    Initialize(harness, radio);
    TestCentral central(radio);
    const double start = Time::realtimeAsDouble();
    central.Connect(engine->Address());
    // Just short of the connection time neither the connection nor a characteristic may have been
    // reported.
    harness.RunFor(radio.connectSeconds - 0.05);
    EXPECT_EQ(central.connectedCalls, 0);
    EXPECT_TRUE(central.characteristics.empty());
    harness.RunUntil([&] { return central.connectedCalls == 1; }, 1);
    EXPECT_GE(Time::realtimeAsDouble() - start, radio.connectSeconds);
    // Discovery goes on after the connection is reported; this gives it time to finish before the
    // lists are compared.
    harness.RunFor(1);

    std::vector<std::string> reported;
    for (const auto& found : central.characteristics) reported.push_back(found.service + " " + found.characteristic);
    EXPECT_EQ(reported, FlattenedCharacteristics(*engine));
    std::vector<std::string> services;
    for (const auto& service : engine->Services()) services.push_back(service.uuid);
    EXPECT_EQ(central.services, services);
    EXPECT_EQ(central.disconnects, 0);
    EXPECT_TRUE(radio.IsConnected(engine->Address()));
    EXPECT_TRUE(engine->IsConnected());
}

// The same UUID may come in a short form of four characters or in full, in either letter case, so
// code using the radio has to compare with GattUuid::Same and not as text. The mix is counted here
// to keep that case covered.
TEST(VirtualRadio, TheEnginesCharacteristicsComeInAMixOfFormsTheNotifyOneBeforeTheWriteOne)
{
    Harness harness;
    VirtualRadio radio;
    auto engine = radio.AddEngine();
    Initialize(harness, radio);
    TestCentral central(radio);
    central.Connect(engine->Address());
    harness.RunFor(2);

    // An index of -1 means not found. As the notify index is checked to be at least 0, a write
    // index above it shows that both were found.
    int notifyAt = -1, writeAt = -1, shortForms = 0, fullForms = 0, lowerCase = 0, upperCase = 0;
    for (int i = 0; i < static_cast<int>(central.characteristics.size()); ++i) {
        const auto& uuid = central.characteristics[i].characteristic;
        if (GattUuid::Same(uuid, SimulatedTrainEngine::NotifyCharacteristicUuid)) notifyAt = i;
        if (GattUuid::Same(uuid, SimulatedTrainEngine::WriteCharacteristicUuid)) writeAt = i;
        (uuid.size() == 4 ? shortForms : fullForms)++;
        for (char c : uuid) {
            // The cast is needed because std::islower is undefined for negative values, which a
            // plain char may hold.
            if (std::islower(static_cast<unsigned char>(c))) ++lowerCase;
            if (std::isupper(static_cast<unsigned char>(c))) ++upperCase;
        }
    }
    ASSERT_GE(notifyAt, 0);
    EXPECT_GT(writeAt, notifyAt);
    EXPECT_GT(shortForms, 0);
    EXPECT_GT(fullForms, 0);
    EXPECT_GT(lowerCase, 0);
    EXPECT_GT(upperCase, 0);
}

TEST(VirtualRadio, AConnectionThatCannotBeMadeReportsOnlyADisconnection)
{
    struct Case {
        const char* what;
        bool initialise;
        bool refuse;
        bool absent;
    };
    for (const Case& c : {Case{"absent device", true, false, true}, Case{"refusing device", true, true, false},
                          Case{"radio not initialised", false, false, false}}) {
        Harness harness;
        VirtualRadio radio;
        auto engine = radio.AddEngine();
        engine->acceptsConnections = !c.refuse;
        if (c.initialise) Initialize(harness, radio);
        TestCentral central(radio);
        central.Connect(c.absent ? "00:11:22:33:44:55" : engine->Address());
        // The failure must not be reported within the first frame, only later and exactly once.
        harness.RunFrames(1);
        EXPECT_EQ(central.disconnects, 0) << c.what;
        harness.RunFor(3);
        EXPECT_EQ(central.disconnects, 1) << c.what;
        EXPECT_EQ(central.connectedCalls, 0) << c.what;
        EXPECT_TRUE(central.characteristics.empty()) << c.what;
        EXPECT_FALSE(engine->IsConnected()) << c.what;
    }
}

// Ends a link in five ways and expects the same outcome: one disconnection in a later frame and no
// further characteristic, even where discovery had not begun.
TEST(VirtualRadio, EveryWayALinkEndsReportsOneDisconnectionAndStopsDiscovery)
{
    struct Case {
        const char* what;
        // Seconds from the request to connect until the link is ended. The 0.1 s of the first case
        // falls into the connecting phase only while connectSeconds is longer than that.
        double after;
        std::function<void(VirtualRadio&, SimulatedTrainEngine&)> end;
    };
    const std::vector<Case> cases = {
        {"disconnect while connecting", 0.1, [](VirtualRadio& r, SimulatedTrainEngine&) { r.DisconnectAll(); }},
        {"disconnect when connected", 2, [](VirtualRadio& r, SimulatedTrainEngine&) { r.DisconnectAll(); }},
        {"engine drops the link", 2, [](VirtualRadio&, SimulatedTrainEngine& e) { e.DropLink(); }},
        {"engine goes out of range", 2, [](VirtualRadio& r, SimulatedTrainEngine& e) { r.Remove(e); }},
        {"de-initialisation", 2, [](VirtualRadio& r, SimulatedTrainEngine&) { r.Deinitialize(nullptr); }},
    };
    for (const auto& c : cases) {
        Harness harness;
        VirtualRadio radio;
        auto engine = radio.AddEngine();
        Initialize(harness, radio);
        TestCentral central(radio);
        central.Connect(engine->Address());
        harness.RunFor(c.after);
        // Taken before the link ends, so that a characteristic still on its way would raise the
        // count and fail the check.
        const auto characteristics = central.characteristics.size();
        c.end(radio, *engine);
        EXPECT_EQ(central.disconnects, 0) << c.what;
        harness.RunFor(2);
        EXPECT_EQ(central.disconnects, 1) << c.what;
        EXPECT_EQ(central.characteristics.size(), characteristics) << c.what;
        EXPECT_FALSE(engine->IsConnected()) << c.what;
        EXPECT_FALSE(radio.IsConnected(engine->Address())) << c.what;
    }
}

TEST(VirtualRadio, WritesWithResponseAreConfirmedAFrameOrMoreAfterTheyArriveAndWritesWithoutNever)
{
    Harness harness;
    VirtualRadio radio;
    auto engine = radio.AddEngine();
    TestCentral central(radio);
    central.ConnectTo(harness, *engine);

    const double sentAt = Time::realtimeAsDouble();
    central.Write(Hex("AA 02 02 3A C2"), true);
    central.Write(Hex("AA 02 01 03 FA"), false);
    // One frame brings both writes to the engine, but the confirmation of the first needs another
    // one.
    harness.RunFrames(1);
    ASSERT_EQ(engine->ReceivedWrites().size(), 2u);
    EXPECT_GT(engine->ReceivedWrites()[0].realTime, sentAt);
    EXPECT_TRUE(engine->ReceivedWrites()[0].withResponse);
    EXPECT_FALSE(engine->ReceivedWrites()[1].withResponse);
    EXPECT_TRUE(central.written.empty());
    harness.RunFrames(1);
    EXPECT_EQ(central.written.size(), 1u);
    // Compared as UUIDs, since the confirmation may use another form of the same characteristic.
    EXPECT_TRUE(GattUuid::Same(central.written.at(0), SimulatedTrainEngine::WriteCharacteristicUuid));
    // Gives a wrong confirmation of the second write time to show up.
    harness.RunFor(1);
    EXPECT_EQ(central.written.size(), 1u);
}

TEST(VirtualRadio, WritesKeepTheirOrderWhateverTheLatency)
{
    Harness harness;
    VirtualRadio radio;
    auto engine = radio.AddEngine();
    TestCentral central(radio);
    central.ConnectTo(harness, *engine);
    // The first write gets 0.5 s and the second none. Delivered by their own delays alone, 15
    // would arrive before 03 and leave the speed at 3 instead of 5.
    radio.writeArrivalSeconds = 0.5;
    central.Write(Hex("AA 02 01 03 FA"), false);
    radio.writeArrivalSeconds = 0;
    central.Write(Hex("AA 02 01 15 E8"), false);
    harness.RunFor(1);
    ASSERT_EQ(engine->ReceivedWrites().size(), 2u);
    EXPECT_EQ(engine->ReceivedWrites()[1].bytes, Hex("AA 02 01 15 E8"));
    EXPECT_EQ(engine->Speed(), 5);
}

TEST(VirtualRadio, AWriteToADeviceThatIsNotConnectedGoesNowhere)
{
    Harness harness;
    VirtualRadio radio;
    auto engine = radio.AddEngine();
    Initialize(harness, radio);
    TestCentral central(radio);
    // The address is set by hand because the central has not connected: the write names a device
    // that exists but has no link.
    central.address = engine->Address();
    common::LogCapture log;
    central.Write(Hex("AA 02 02 3A C2"), true);
    harness.RunFor(1);
    EXPECT_TRUE(engine->ReceivedWrites().empty());
    EXPECT_TRUE(central.written.empty());
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "not connected"));

    central.ConnectTo(harness, *engine);
    // No frame runs between disconnecting and writing, so the write must be refused before the
    // central has even been told of the disconnection.
    radio.DisconnectAll();
    central.Write(Hex("AA 02 02 3A C2"), true);
    harness.RunFor(1);
    EXPECT_TRUE(engine->ReceivedWrites().empty());
    EXPECT_TRUE(central.written.empty());
}

TEST(VirtualRadio, AWriteOfALengthOutsideItsDataIsRefusedAndLoggedAndAnyShorterOneSendsThatMuch)
{
    Harness harness;
    VirtualRadio radio;
    auto engine = radio.AddEngine();
    TestCentral central(radio);
    central.ConnectTo(harness, *engine);
    // Six bytes: a valid frame of five and one extra, so that a length of 5 sends exactly the
    // frame.
    const common::Bytes data = Hex("AA 02 01 03 FA 00");
    struct Case {
        int length;
        bool sent;
    };
    // 7 is one past the end and -1 is negative, so both are refused. 0 is allowed and arrives as
    // an empty write.
    for (const Case& c : {Case{7, false}, Case{-1, false}, Case{5, true}, Case{0, true}}) {
        SCOPED_TRACE(c.length);
        common::LogCapture log;
        // The cases share one engine, so each compares with the count before its own write.
        const auto before = engine->ReceivedWrites().size();
        radio.WriteCharacteristic(engine->Address(), SimulatedTrainEngine::ServiceUuid,
                                  SimulatedTrainEngine::WriteCharacteristicUuid, data, c.length, false, nullptr);
        harness.RunFrames(2);
        ASSERT_EQ(engine->ReceivedWrites().size(), before + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(engine->ReceivedWrites().back().bytes, common::Bytes(data.begin(), data.begin() + c.length));
        }
        // The error must be there for a refused length and absent for a sent one, so both
        // directions are checked at once.
        EXPECT_EQ(log.Contains(common::LogLevel::Error, fmt::format("A write of {0} bytes to {1} was refused: its data holds 6.",
                                                                    c.length, SimulatedTrainEngine::WriteCharacteristicUuid)),
                  !c.sent);
    }
}

TEST(VirtualRadio, NotificationsReachOnlyACentralWhoseSubscriptionWasConfirmed)
{
    Harness harness;
    VirtualRadio radio;
    auto engine = radio.AddEngine();
    Initialize(harness, radio);
    TestCentral central(radio);
    central.Connect(engine->Address());
    harness.RunFor(2);
    // Three key presses: one before subscribing, one after the request but before its
    // confirmation, and one after it. Only the last may arrive, which is why a different key is
    // used for it.
    engine->PressKey(SimulatedTrainEngine::Key::ForwardKey);
    central.Subscribe();
    engine->PressKey(SimulatedTrainEngine::Key::ForwardKey);
    harness.RunFor(1);
    EXPECT_TRUE(central.subscribed);
    EXPECT_TRUE(central.notifications.empty());
    engine->PressKey(SimulatedTrainEngine::Key::StopKey);
    // Even with a confirmed subscription the notification comes in the next frame, not inside the
    // key press.
    EXPECT_TRUE(central.notifications.empty());
    harness.RunFrames(1);
    EXPECT_EQ(central.notifications, (std::vector<common::Bytes>{Hex("AA 02 80 01 7D")}));
}

TEST(VirtualRadio, SeveralEnginesOfTheSameNameAreReportedApartAndEachTakesOnlyItsOwnWrites)
{
    Harness harness;
    VirtualRadio radio;
    auto first = radio.AddEngine();
    auto second = radio.AddEngine();
    // The name begins like an engine's, so only an exact comparison leaves it out of the count.
    radio.AddDevice("Zentr 2.0 Remote");
    Initialize(harness, radio);
    Scan scan;
    scan.Start(radio);
    harness.RunFor(1);
    // Keyed by address, as the two engines cannot be told apart by name.
    std::map<std::string, int> engines;
    for (const auto& report : scan.reports)
        if (report.name == std::optional<std::string>("Zentr 2.0")) ++engines[report.address];
    EXPECT_EQ(engines.size(), 2u);
    EXPECT_NE(first->Address(), second->Address());

    TestCentral central(radio);
    central.ConnectTo(harness, *second);
    central.Write(Hex("AA 02 02 3A C2"));
    harness.RunFor(1);
    EXPECT_EQ(second->Light(), 0x3A);
    EXPECT_EQ(first->Light(), 0x00);
    EXPECT_TRUE(first->ReceivedWrites().empty());
}

TEST(VirtualRadio, DeinitialisationCompletesInALaterFrameAndEndsTheScan)
{
    Harness harness;
    VirtualRadio radio;
    radio.AddEngine();
    Initialize(harness, radio);
    Scan scan;
    scan.Start(radio);
    bool completed = false;
    // Called before any frame has run since the scan started, so the scan must end without a
    // single report, although the engine is advertising.
    radio.Deinitialize([&] { completed = true; });
    EXPECT_FALSE(completed);
    harness.RunFor(1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(radio.IsScanning());
    EXPECT_FALSE(radio.IsInitialized());
    EXPECT_TRUE(scan.reports.empty());
}

TEST(VirtualRadio, MtuRequestsAreRecordedAndAnsweredWithWhatTheRadioGrants)
{
    Harness harness;
    VirtualRadio radio;
    // The radio grants the smaller of the request and this limit: 32 stays 32, and 517 becomes
    // 185.
    radio.maximumMtu = 185;
    std::vector<int> granted;
    radio.RequestMtu("", 32, [&](const std::string&, int mtu) { granted.push_back(mtu); });
    radio.RequestMtu("", 517, [&](const std::string&, int mtu) { granted.push_back(mtu); });
    // A request without a callback is still recorded, with the size asked for.
    radio.RequestMtu("", 64, nullptr);
    EXPECT_TRUE(granted.empty());
    harness.RunFor(1);
    EXPECT_EQ(granted, (std::vector<int>{32, 185}));
    ASSERT_EQ(radio.MtuRequests().size(), 3u);
    EXPECT_EQ(radio.MtuRequests()[2].mtu, 64);
}
