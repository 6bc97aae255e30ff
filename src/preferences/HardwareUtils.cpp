/*
 * Answers platform and screen questions by asking the installed device on each call. Only the
 * phone-or-tablet choice is remembered, in a static optional that StaticResets can empty. A device
 * must be installed before the calls that read it.
 */
#include "preferences/HardwareUtils.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/StaticResets.h"
#include "platform/Services.h"

namespace toytrain::preferences {

namespace {
const platform::IDevice& Device() { return platform::Services::Device(); }

std::optional<bool>& CachedPhoneLayout()
{
    static std::optional<bool> cached;
    // The comma expression makes the registration the initialiser of a static, so it happens once,
    // on the first call, however often the cache is read.
    static const bool registered = (engine::StaticResets::Register(&cached, [] { cached.reset(); }), true);
    (void)registered;
    return cached;
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view whitespace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos) return {};
    // For " Pixel 7\n" the first kept index is 1 and the last is 7, so 7 characters remain. Text
    // of whitespace alone has already returned empty.
    return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}
}  // namespace

bool HardwareUtils::IsAndroid() { return Device().Platform() == platform::PlatformKind::Android; }

bool HardwareUtils::IsiOS() { return Device().Platform() == platform::PlatformKind::IOS; }

bool HardwareUtils::IsDesktop() { return Device().Platform() == platform::PlatformKind::Desktop; }

bool HardwareUtils::IsAndroidDevice() { return Device().Platform() == platform::PlatformKind::Android; }

bool HardwareUtils::IsDeviceModel(const std::string& name) { return Trim(Device().Model()) == name; }

int HardwareUtils::SmallestScreenDimension() { return std::min(Device().DisplayWidth(), Device().DisplayHeight()); }

int HardwareUtils::BiggestScreenDimension() { return std::max(Device().DisplayWidth(), Device().DisplayHeight()); }

float HardwareUtils::AspectRatioInLandscape()
{
    const int smaller = SmallestScreenDimension();
    const int larger = BiggestScreenDimension();
    if (smaller <= 0 || larger <= 0) return UnknownAspectRatio;
    return static_cast<float>(larger) / static_cast<float>(smaller);
}

float HardwareUtils::DisplayHeightInInch()
{
    // Measures the smaller side whatever the orientation; the floor of 1 avoids dividing by an
    // unknown density of 0.
    return static_cast<float>(SmallestScreenDimension()) / std::max(Device().Dpi(), 1.0f);
}

bool HardwareUtils::UsePhoneLayout()
{
    auto& cached = CachedPhoneLayout();
    // 1080 pixels at 400 dpi give 2.7 inches, a phone; 1600 at 320 give 5, a tablet. Density 0 is
    // tested first, since 1080 / 1 would otherwise pass for a huge tablet.
    if (!cached) cached = Device().Dpi() == 0.0f || DisplayHeightInInch() < PhoneLayoutMaximumInches;
    return *cached;
}

void HardwareUtils::SetUsePhoneLayout(bool usePhoneLayout) { CachedPhoneLayout() = usePhoneLayout; }

}  // namespace toytrain::preferences
