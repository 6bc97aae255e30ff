/*
 * Answers questions about the computer by asking Qt afresh on each call; the window pointer is all
 * it keeps. The size and density getters go through Screen() and yield 0 when there is no screen
 * at all. Opening an address or quitting is handed on to Qt, and a failed opening is logged, not
 * thrown.
 */
#include "app/qt/QtDevice.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>

#include "common/Errors.h"
#include "common/Log.h"

namespace toytrain::app {

using common::Log;

std::string QtDevice::LanguageOf(const QLocale& locale)
{
    // Qt's language name does not tell the two scripts apart, so Chinese is settled by script:
    // anything but Traditional counts as Simplified.
    if (locale.language() == QLocale::Chinese) {
        const bool traditional = locale.script() == QLocale::TraditionalChineseScript;
        return traditional ? "Chinese (Traditional)" : "Chinese (Simplified)";
    }
    return QLocale::languageToString(locale.language()).toStdString();
}

std::string QtDevice::Language() const { return LanguageOf(QLocale()); }

std::string QtDevice::Model() const { return QSysInfo::prettyProductName().toStdString(); }

QScreen* QtDevice::Screen() const
{
    // The QPointer turns null once the window is destroyed, and the primary screen then takes
    // over.
    if (_window && _window->screen()) return _window->screen();
    return QGuiApplication::primaryScreen();
}

int QtDevice::DisplayWidth() const
{
    const QScreen* screen = Screen();
    // Qt gives the size in device-independent pixels; the ratio turns it into physical ones, so
    // 1536 at 1.25 gives 1920.
    return screen ? qRound(screen->size().width() * screen->devicePixelRatio()) : 0;
}

int QtDevice::DisplayHeight() const
{
    const QScreen* screen = Screen();
    return screen ? qRound(screen->size().height() * screen->devicePixelRatio()) : 0;
}

float QtDevice::Dpi() const
{
    const QScreen* screen = Screen();
    return screen ? static_cast<float>(screen->physicalDotsPerInch()) : 0.0f;
}

platform::SafeAreaRect QtDevice::SafeArea() const
{
    if (!_window) return {};
    const qreal ratio = _window->devicePixelRatio();
    return {0, 0, static_cast<float>(_window->width() * ratio), static_cast<float>(_window->height() * ratio)};
}

int QtDevice::AndroidApiLevel() const
{
    throw common::PlatformNotSupportedError("The Android API level can only be read on Android.");
}

// A desktop's display sleep is its user's setting; the app holds nothing.
void QtDevice::SetKeepAwake(bool) {}

void QtDevice::OpenUrl(const std::string& url)
{
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    // Text without a scheme, such as "help/index", parses as a relative URL and is refused here.
    if (!address.isValid() || address.isRelative()) {
        Log::Error("Cannot open '{0}': it is not a web address.", url);
        return;
    }
    if (!QDesktopServices::openUrl(address)) Log::Error("The system could not open {0}.", url);
}

// Deferred so that the frame that asked finishes before the event loop ends.
void QtDevice::Quit() { QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection); }

}  // namespace toytrain::app
