#pragma once

#include <string>

namespace toytrain::preferences {

/// Which platform the app runs on and what its display is like, from `platform::IDevice`.
class HardwareUtils {
public:
    /// Screens choosing texts by platform ask `IsAndroid`, then `IsiOS`, then fall back.
    static bool IsAndroid();
    static bool IsiOS();
    static bool IsDesktop();
    /// This app never runs inside an editor or a browser.
    static bool IsEditor() { return false; }
    static bool IsWindowsEditor() { return false; }
    static bool IsMacEditor() { return false; }
    static bool IsWebGL() { return false; }

    static bool IsAndroidDevice();
    /// The device model, trimmed, equals `name` exactly.
    static bool IsDeviceModel(const std::string& name);

    /// Display sides in pixels.
    static int SmallestScreenDimension();
    static int BiggestScreenDimension();
    /// Larger side over smaller side; 1.333 when the display reports no size.
    static float AspectRatioInLandscape();
    static float DisplayHeightInInch();

    /// Decided on the first read (unless written before) and cached for the run.
    static bool UsePhoneLayout();
    static void SetUsePhoneLayout(bool usePhoneLayout);
    static bool UseTabletLayout() { return !UsePhoneLayout(); }

    static constexpr float PhoneLayoutMaximumInches = 3.0f;
    static constexpr float UnknownAspectRatio = 1.333f;
};

}  // namespace toytrain::preferences
