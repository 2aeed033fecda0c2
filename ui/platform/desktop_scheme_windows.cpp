// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the apps' light or dark mode of Settings > Personalisation >
// Colours, which Windows keeps in the registry. Watched on the key itself,
// so a change made by any tool is seen, and on the setting-change message
// Windows sends when the Settings app or a high-contrast theme changes it.
#include "platform/desktop_scheme.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QWinEventNotifier>

#include <windows.h>

#include <utility>

namespace ui {
namespace {

constexpr wchar_t personalize[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

bool high_contrast()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

DesktopScheme read_scheme()
{
    if (high_contrast())
        return DesktopScheme::unknown;
    DWORD light = 1;
    DWORD size = sizeof light;
    // Absent before Windows 10 1809, which had no dark mode for programs.
    if (RegGetValueW(HKEY_CURRENT_USER, personalize, L"AppsUseLightTheme", RRF_RT_REG_DWORD,
                     nullptr, &light, &size) != ERROR_SUCCESS)
        return DesktopScheme::unknown;
    return light != 0 ? DesktopScheme::light : DesktopScheme::dark;
}

class RegistryWatch : public QObject, public QAbstractNativeEventFilter {
public:
    RegistryWatch(QObject* owner, std::function<void(DesktopScheme)> changed)
        : QObject(owner), changed_(std::move(changed))
    {
        // Messages to the program's windows pass here, the ones Windows
        // sends to every window among them.
        QCoreApplication::instance()->installNativeEventFilter(this);
        if (RegOpenKeyExW(HKEY_CURRENT_USER, personalize, 0, KEY_NOTIFY, &key_) == ERROR_SUCCESS) {
            event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
            if (event_ && arm()) {
                auto* notifier = new QWinEventNotifier(event_, this);
                connect(notifier, &QWinEventNotifier::activated, this, [this] {
                    arm();
                    report();
                });
            }
        }
        // The first answer counts even when it is none (a high-contrast theme).
        last_ = read_scheme();
        changed_(last_);
    }

    ~RegistryWatch() override
    {
        if (auto* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
        if (key_)
            RegCloseKey(key_);
        if (event_)
            CloseHandle(event_);
    }

    RegistryWatch(const RegistryWatch&) = delete;
    RegistryWatch& operator=(const RegistryWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "windows_generic_MSG") {
            const auto* msg = static_cast<const MSG*>(message);
            if (msg->message == WM_SETTINGCHANGE || msg->message == WM_SYSCOLORCHANGE)
                report();
        }
        return false; // Qt handles the message as well
    }

private:
    // Once per change: the key is watched anew after each.
    bool arm()
    {
        return RegNotifyChangeKeyValue(key_, FALSE, REG_NOTIFY_CHANGE_LAST_SET, event_, TRUE) ==
               ERROR_SUCCESS;
    }

    // A setting-change message comes for many settings; the same scheme
    // again is not a change.
    void report()
    {
        const DesktopScheme now = read_scheme();
        if (now == last_)
            return;
        last_ = now;
        changed_(now);
    }

    std::function<void(DesktopScheme)> changed_;
    DesktopScheme last_ = DesktopScheme::unknown;
    HKEY key_ = nullptr;
    HANDLE event_ = nullptr;
};

} // namespace

void watch_desktop_scheme(QObject* owner, std::function<void(DesktopScheme)> changed)
{
    new RegistryWatch(owner, std::move(changed));
}

} // namespace ui
