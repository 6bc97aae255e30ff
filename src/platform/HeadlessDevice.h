#pragma once

#include <string>
#include <vector>

#include "platform/IDevice.h"

namespace toytrain::platform {

/// A device whose facts are plain fields; records what the app asked of it.
class HeadlessDevice : public IDevice {
public:
    PlatformKind platform = PlatformKind::Desktop;
    std::string language = "English";
    std::string model = "Headless";
    int displayWidth = 1080;
    int displayHeight = 1920;
    float dpi = 480;
    SafeAreaRect safeArea{0, 0, 1080, 1920};
    /// Android's API level; reading it off Android throws.
    int androidApiLevel = 33;

    bool keepAwake = false;
    std::vector<std::string> openedUrls;
    int quitCount = 0;

    PlatformKind Platform() const override { return platform; }
    std::string Language() const override { return language; }
    std::string Model() const override { return model; }
    int DisplayWidth() const override { return displayWidth; }
    int DisplayHeight() const override { return displayHeight; }
    float Dpi() const override { return dpi; }
    SafeAreaRect SafeArea() const override { return safeArea; }
    int AndroidApiLevel() const override;
    void SetKeepAwake(bool value) override { keepAwake = value; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    void Quit() override { ++quitCount; }
};

}  // namespace toytrain::platform
