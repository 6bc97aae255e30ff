#pragma once

#include <QPointer>
#include <QWindow>

#include "platform/IDevice.h"

namespace toytrain::app {

/// The desktop as the device: size and density of the window's screen, language from the
/// default QLocale, and the window as the safe area.
class QtDevice : public platform::IDevice {
public:
    explicit QtDevice(QWindow* window) : _window(window) {}

    platform::PlatformKind Platform() const override { return platform::PlatformKind::Desktop; }
    std::string Language() const override;
    std::string Model() const override;
    int DisplayWidth() const override;
    int DisplayHeight() const override;
    float Dpi() const override;
    platform::SafeAreaRect SafeArea() const override;
    int AndroidApiLevel() const override;

    void SetKeepAwake(bool keepAwake) override;
    void OpenUrl(const std::string& url) override;
    void Quit() override;

    /// The language of a locale in English, as the device reports it ("German", "Chinese (Traditional)").
    static std::string LanguageOf(const QLocale& locale);

private:
    QScreen* Screen() const;

    QPointer<QWindow> _window;
};

}  // namespace toytrain::app
