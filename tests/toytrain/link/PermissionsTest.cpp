/*
 * Checks which permissions the link needs on each platform and how requests for them are answered.
 * Each test sets the simulated device's platform and API level, then grants permissions or scripts
 * the user's answers, and compares the result and the list of dialogs shown. A request reports
 * through a callback, which may come within the call or some frames later, so the helper waits for
 * it. All of this state lives in the harness, and tests that walk through several cases clear it
 * in between.
 */
#include "toytrain/link/Permissions.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "testing/Harness.h"
#include "toytrain/link/AndroidApiLevelUtils.h"

using namespace toytrain;
using namespace toytrain::link;
using platform::PermissionResult;
using platform::PlatformKind;

namespace {
class PermissionsTest : public ::testing::Test {
protected:
    // Grants are left as they are, so a test can change the level under permissions already given.
    void UseAndroid(int apiLevel)
    {
        harness.Device().platform = PlatformKind::Android;
        harness.Device().androidApiLevel = apiLevel;
    }

    /// Forgets every grant, request and scripted answer, for the next case of a table.
    void ForgetPermissions()
    {
        // A scripted answer left unused would be taken by the next case, and an old grant would
        // suppress a dialog that the case expects.
        harness.Permissions().granted.clear();
        harness.Permissions().requested.clear();
        harness.Permissions().scriptedAnswers.clear();
    }

    // Adds to what is granted already and takes nothing away, so table cases call
    // ForgetPermissions first.
    void Grant(const std::set<std::string>& permissions)
    {
        for (const auto& permission : permissions) harness.Permissions().granted[permission] = true;
    }

    /// Asks for the Bluetooth permissions and runs until the answer came; nothing when none came.
    std::optional<bool> RequestBluetooth()
    {
        // Empty until the callback runs, which keeps a refusal (false) apart from a request that
        // was never answered. If everything is granted already the callback runs within the
        // request and the wait ends at once.
        std::optional<bool> answer;
        Permissions::RequestBluetoothPermission([&](bool granted) { answer = granted; });
        harness.RunUntil([&] { return answer.has_value(); }, 0.5);
        return answer;
    }

    engine::testing::Harness harness;
};

const std::set<std::string> None;
const std::set<std::string> Location{Permissions::ACCESS_FINE_LOCATION};
const std::set<std::string> ScanOnly{Permissions::BLUETOOTH_SCAN};
const std::set<std::string> ScanAndConnect{Permissions::BLUETOOTH_SCAN, Permissions::BLUETOOTH_CONNECT};
}  // namespace

// The rule changes between level 30 and 31: up to 30 the location permission decides, from 31 on
// scan and connect together. Neither set stands in for the other, as scan and connect at 30 and
// location at 31 both give false, and scan alone is not enough at 31.
TEST_F(PermissionsTest, TheBluetoothPermissionsNeededDependOnTheApiLevel)
{
    struct Case {
        int apiLevel;
        std::set<std::string> granted;
        bool expected;
    };
    for (const auto& c : std::vector<Case>{{23, Location, true},
                                           {30, Location, true},
                                           {30, ScanAndConnect, false},
                                           {31, Location, false},
                                           {31, ScanOnly, false},
                                           {31, ScanAndConnect, true},
                                           {34, ScanAndConnect, true}}) {
        ForgetPermissions();
        UseAndroid(c.apiLevel);
        Grant(c.granted);
        EXPECT_EQ(Permissions::HasBluetoothPermissions(), c.expected) << "API level " << c.apiLevel;
    }
}

// Missing permissions are asked for one after the other, each only once the one before was
// granted. With scan denied at level 31 the list of dialogs is {scan}, and connect is never asked
// for. With scan granted beforehand it is {connect}, and with both granted it is empty and the
// answer still true.
TEST_F(PermissionsTest, ABluetoothRequestAsksForWhatIsMissingInOrderAndStopsAtTheFirstRefusal)
{
    struct Case {
        std::string name;
        int apiLevel;
        std::set<std::string> granted;
        std::vector<std::pair<std::string, PermissionResult>> answers;
        std::vector<std::string> requested;
        bool result;
    };
    const std::string location = Permissions::ACCESS_FINE_LOCATION;
    const std::string scan = Permissions::BLUETOOTH_SCAN;
    const std::string connect = Permissions::BLUETOOTH_CONNECT;
    const std::vector<Case> cases{
        {"location granted", 30, None, {{location, PermissionResult::Granted}}, {location}, true},
        {"location denied", 30, None, {{location, PermissionResult::Denied}}, {location}, false},
        {"location denied for good", 29, None, {{location, PermissionResult::DeniedAndDontAskAgain}}, {location}, false},
        {"scan and connect granted", 31, None, {{scan, PermissionResult::Granted}, {connect, PermissionResult::Granted}},
         {scan, connect}, true},
        {"scan denied", 31, None, {{scan, PermissionResult::Denied}}, {scan}, false},
        {"scan denied for good", 32, None, {{scan, PermissionResult::DeniedAndDontAskAgain}}, {scan}, false},
        {"connect denied", 31, None, {{scan, PermissionResult::Granted}, {connect, PermissionResult::Denied}},
         {scan, connect}, false},
        {"scan granted already", 31, ScanOnly, {{connect, PermissionResult::Granted}}, {connect}, true},
        {"all granted already", 31, ScanAndConnect, {}, {}, true},
    };
    for (const auto& c : cases) {
        ForgetPermissions();
        UseAndroid(c.apiLevel);
        Grant(c.granted);
        // Answers are queued by permission, so the order of dialogs is not fixed by the script and
        // has to be proved by the requested list.
        for (const auto& [permission, answer] : c.answers) harness.Permissions().scriptedAnswers[permission].push_back(answer);
        // An optional is compared with a bool here: an empty one equals neither value, so a
        // request without an answer fails in every case.
        EXPECT_EQ(RequestBluetooth(), c.result) << c.name;
        EXPECT_EQ(harness.Permissions().requested, c.requested) << c.name;
    }
}

// No frame runs between the request and the check, so callers must be ready for the callback
// before the call returns.
TEST_F(PermissionsTest, AGrantedPermissionIsAnsweredWithinTheCall)
{
    UseAndroid(30);
    Grant(Location);
    std::optional<bool> answer;
    Permissions::RequestBluetoothPermission([&](bool granted) { answer = granted; });
    EXPECT_EQ(answer, true);
}

TEST_F(PermissionsTest, WithoutRuntimePermissionsBothCountAsGrantedAndRequestsAreAnsweredAtOnce)
{
    for (PlatformKind platform : {PlatformKind::Desktop, PlatformKind::IOS}) {
        // Nothing is granted from here on, so the true results can come only from the platform
        // having no such runtime permissions.
        ForgetPermissions();
        harness.Device().platform = platform;
        EXPECT_TRUE(Permissions::HasBluetoothPermissions());
        EXPECT_TRUE(Permissions::HasMicrophonePermissions());
        std::vector<bool> answers;
        Permissions::RequestBluetoothPermission([&](bool granted) { answers.push_back(granted); });
        Permissions::RequestMicrophonePermission([&](bool granted) { answers.push_back(granted); });
        EXPECT_EQ(answers, (std::vector<bool>{true, true})) << ToString(platform);
        EXPECT_TRUE(harness.Permissions().requested.empty());
    }
}

// Two scripted answers serve three requests: the first is refused, the second granted, and the
// third is answered from the grant without a dialog. A plain refusal therefore does not keep a
// later request from asking again.
TEST_F(PermissionsTest, TheMicrophoneOnAndroidNeedsRecordAudio)
{
    UseAndroid(33);
    EXPECT_FALSE(Permissions::HasMicrophonePermissions());
    harness.Permissions().scriptedAnswers[Permissions::RECORD_AUDIO] = {PermissionResult::Denied,
                                                                        PermissionResult::Granted};
    std::vector<bool> answers;
    for (int i = 0; i < 3; ++i) {
        Permissions::RequestMicrophonePermission([&](bool granted) { answers.push_back(granted); });
        // Gives the dialog's answer time to arrive before the next request is made.
        harness.RunFrames(2);
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(harness.Permissions().requested,
              (std::vector<std::string>{Permissions::RECORD_AUDIO, Permissions::RECORD_AUDIO}))
        << "once granted it is not asked for again";
    EXPECT_TRUE(Permissions::HasMicrophonePermissions());
}

// Moving from 30 to 31 changes the result for Android12 at once, so the level may not be cached.
// On the desktop the query throws even though 31 is still set, so callers have to check the
// platform first.
TEST_F(PermissionsTest, TheApiLevelIsReadOnEveryCallAndItsFailurePassedOn)
{
    UseAndroid(30);
    EXPECT_TRUE(AndroidApiLevelUtils::IsEqualOrHigherThan(AndroidApiLevel::Android11));
    EXPECT_FALSE(AndroidApiLevelUtils::IsEqualOrHigherThan(AndroidApiLevel::Android12));
    harness.Device().androidApiLevel = 31;
    EXPECT_TRUE(AndroidApiLevelUtils::IsEqualOrHigherThan(AndroidApiLevel::Android12));

    harness.Device().platform = PlatformKind::Desktop;
    EXPECT_THROW(AndroidApiLevelUtils::IsEqualOrHigherThan(AndroidApiLevel::Android6), common::PlatformNotSupportedError);
}

// The two entry points treat an unknown platform differently: the query throws, while the request
// calls back with false, so that whoever waits for the answer is not left without one.
TEST_F(PermissionsTest, APlatformOfUnknownKindHasNoKnownBluetoothPermissionState)
{
    harness.Device().platform = static_cast<PlatformKind>(7);
    try {
        (void)Permissions::HasBluetoothPermissions();
        FAIL() << "no error";
    } catch (const common::PlatformNotSupportedError& error) {
        EXPECT_STREQ(error.what(), "Bluetooth permission state unknown on current platform");
    }
    std::optional<bool> answer;
    Permissions::RequestBluetoothPermission([&](bool granted) { answer = granted; });
    EXPECT_EQ(answer, false) << "a request is still answered";
}
