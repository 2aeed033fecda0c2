// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look.h"

#include "platform/desktop_convention.h"
#include "platform/desktop_scheme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <QStyleHints>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>

namespace ui {
namespace {

struct Colour {
    QPalette::ColorRole role;
    QRgb active;
    QRgb disabled; // greyed texts need not meet the contrast of live ones
};

// Contrast by WCAG's formula: texts #ececec on the fields' and table's
// #1e1e1e 14.1:1, on the window's #2d2d2d 11.7:1, on buttons' #3a3a3a
// 9.6:1; placeholder #a8a8a8 7.0:1; links #7cb4ff 6.4:1 on the window;
// white on the selection #2a62b8 5.9:1.
constexpr Colour dark_colours[] = {
    {QPalette::Window, 0xff2d2d2d, 0xff2d2d2d},
    {QPalette::WindowText, 0xffececec, 0xff8a8a8a},
    {QPalette::Base, 0xff1e1e1e, 0xff262626},
    {QPalette::AlternateBase, 0xff262626, 0xff262626},
    {QPalette::Text, 0xffececec, 0xff8a8a8a},
    {QPalette::PlaceholderText, 0xffa8a8a8, 0xff707070},
    {QPalette::Button, 0xff3a3a3a, 0xff2d2d2d},
    {QPalette::ButtonText, 0xffececec, 0xff8a8a8a},
    {QPalette::BrightText, 0xffff8080, 0xffff8080},
    {QPalette::Light, 0xff5a5a5a, 0xff4a4a4a},
    {QPalette::Midlight, 0xff474747, 0xff3d3d3d},
    {QPalette::Mid, 0xff262626, 0xff262626},
    {QPalette::Dark, 0xff1a1a1a, 0xff1a1a1a},
    {QPalette::Shadow, 0xff000000, 0xff000000},
    {QPalette::Highlight, 0xff2a62b8, 0xff3a3a3a},
    {QPalette::HighlightedText, 0xffffffff, 0xff8a8a8a},
    {QPalette::Link, 0xff7cb4ff, 0xff6a8cb8},
    {QPalette::LinkVisited, 0xffc0a0ff, 0xff9080b8},
    {QPalette::ToolTipBase, 0xff2d2d2d, 0xff2d2d2d},
    {QPalette::ToolTipText, 0xffececec, 0xffececec},
};

bool is_light(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() > 128;
}

// Follows the desktop's setting: the dark Fusion stands in for the
// platform's look only while the desktop says dark and that look stays
// light.
class SchemeFollower : public QObject {
public:
    explicit SchemeFollower(QObject* owner) : QObject(owner)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        // [qt-workaround qt-scheme-change] Qt may turn its own look dark after
        // the desktop's change reached us (Windows 11's style): once it says it
        // has, the stand-in steps back and the look is decided again, so that
        // it never covers a look that is dark by itself. Qt 6.4: no such
        // signal; the desktop's change alone decides, which is all Qt 6.4's
        // looks need. A change that this very step makes is not Qt's own.
        connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, [this] {
            if (changing_)
                return;
            changing_ = true;
            restore();
            decide();
            changing_ = false;
        });
#endif
    }

    void follow(DesktopScheme scheme)
    {
        scheme_ = scheme;
        changing_ = true;
        decide();
        changing_ = false;
        answered_ = true;
        if (first_answer_)
            first_answer_->quit();
    }

    // Runs the event loop until the desktop's first answer, or the wait's
    // end: an answer after it finds the loop gone.
    void await_first_answer()
    {
        if (answered_)
            return;
        QEventLoop loop;
        first_answer_ = &loop;
        QTimer::singleShot(longest_scheme_wait, &loop, &QEventLoop::quit);
        loop.exec();
    }

private:
    void decide()
    {
        if (scheme_ == DesktopScheme::dark && platform_style_.isEmpty() &&
            is_light(QApplication::palette())) {
            platform_style_ = QApplication::style()->name();
            QApplication::setStyle(QStringLiteral("fusion"));
            QApplication::setPalette(dark_palette());
        } else if (scheme_ != DesktopScheme::dark) {
            restore();
        }
    }

    void restore()
    {
        if (platform_style_.isEmpty())
            return;
        // An empty palette resolves to nothing: Qt's own comes back with
        // the style.
        QApplication::setPalette(QPalette());
        QApplication::setStyle(platform_style_);
        platform_style_.clear();
    }

    DesktopScheme scheme_ = DesktopScheme::unknown;
    bool changing_ = false;
    bool answered_ = false;
    QPointer<QEventLoop> first_answer_;
    // The platform's style while the dark Fusion stands in for it; empty
    // when the platform's own look is on.
    QString platform_style_;
};

} // namespace

QPalette dark_palette()
{
    QPalette palette;
    for (const Colour& c : dark_colours) {
        palette.setColor(QPalette::Active, c.role, QColor::fromRgb(c.active));
        palette.setColor(QPalette::Inactive, c.role, QColor::fromRgb(c.active));
        palette.setColor(QPalette::Disabled, c.role, QColor::fromRgb(c.disabled));
    }
    return palette;
}

void follow_button_convention(QMessageBox* box)
{
    if (dialog_buttons_have_icons(box->style()))
        return;
    for (QAbstractButton* button : box->buttons())
        button->setIcon(QIcon());
}

void follow_desktop_scheme(const std::function<void()>& meanwhile)
{
    auto* follower = new SchemeFollower(qApp);
    watch_desktop_scheme(follower, [follower](DesktopScheme scheme) { follower->follow(scheme); });
    if (meanwhile)
        meanwhile();
    follower->await_first_answer();
}

} // namespace ui
