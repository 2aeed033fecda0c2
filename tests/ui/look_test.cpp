// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// The look users get from their desktop's light or dark setting: the
// style, and the colours of every part they read, as the screen shows
// them, at start and after the setting changes while the program runs.
// Run by tests/system/windows/look_test.sh and tests/ui/desktop_look_test.sh,
// which make the desktop and say what to expect:
//   KORIVA_EXPECT_LOOK         light or dark, at start
//   KORIVA_EXPECT_STYLE        the style at start (optional)
//   KORIVA_CHANGE_SCHEME       a command that changes the setting (optional)
//   KORIVA_EXPECT_LOOK_AFTER, KORIVA_EXPECT_STYLE_AFTER   after it
//   KORIVA_EXPECT_BUTTON_ICONS yes or no: whether message boxes' buttons
//                              carry icons, as the desktop's dialogs do
#include "details.h"
#include "menu.h"
#include "platform/look.h"
#include "test_support.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// WCAG 2's relative luminance and contrast ratio.
double luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast_of_luminances(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double contrast(const QColor& a, const QColor& b)
{
    return contrast_of_luminances(luminance(a), luminance(b));
}

constexpr double least_contrast = 4.5;

struct TextOnGround {
    const char* what;
    QPalette::ColorRole ground;
    QPalette::ColorRole text;
};

// What the windows show text on: the window with its status line, the
// field and the tables, the buttons and the tables' header.
constexpr TextOnGround read_parts[] = {{"window", QPalette::Window, QPalette::WindowText},
                                       {"field", QPalette::Base, QPalette::Text},
                                       {"button", QPalette::Button, QPalette::ButtonText}};

// Lightness 0 to 255, as the eye takes it in (HSL's lightness).
std::vector<int> lightnesses(const QImage& image)
{
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            values.push_back(QColor(image.pixel(x, y)).lightness());
    return values;
}

double mean_lightness(const QImage& image)
{
    const std::vector<int> values = lightnesses(image);
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The ground's lightness: the median, which the text on it does not move.
int ground_lightness(const QImage& image)
{
    std::vector<int> values = lightnesses(image);
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The contrast between the darkest and the lightest pixel: text against its
// ground, where the area holds text.
double drawn_contrast(const QImage& image)
{
    double darkest = 1;
    double lightest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double l = luminance(QColor(image.pixel(x, y)));
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
    return contrast_of_luminances(lightest, darkest);
}

// A top-level window as the screen shows it (a widget's own grab can
// differ from that).
QImage on_screen(QWidget* window)
{
    // Shown, painted, and then as long as the screen still changes (the
    // server draws what was sent, the desktop its frame): two grabs alike.
    if (!QTest::qWaitForWindowExposed(window))
        return {};
    window->repaint();
    const auto grab = [window] {
        return window->screen()->grabWindow(window->winId()).toImage();
    };
    QImage shot = grab();
    QDeadlineTimer deadline(5000);
    for (QImage previous; shot != previous && !deadline.hasExpired();) {
        QTest::qWait(50);
        previous = std::exchange(shot, grab());
    }
    return shot;
}

// Part of a window's picture, in the window's logical pixels.
QImage part(const QImage& shot, const QWidget* window, const QWidget* widget, QRect area)
{
    area.moveTopLeft(widget->mapTo(window, area.topLeft()));
    const qreal ratio = shot.devicePixelRatio();
    return shot.copy(QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect());
}

QImage inside(const QImage& shot, const QWidget* window, const QWidget* widget)
{
    return part(shot, window, widget, widget->rect().adjusted(4, 4, -4, -4));
}

struct Expected {
    bool dark = false;
    QString style;
};

Expected expected(const char* look, const char* style)
{
    return {qEnvironmentVariable(look) == QStringLiteral("dark"), qEnvironmentVariable(style)};
}

// Whether a window's first paint was light or dark: the colours it painted
// its ground with.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : window_(window) { window->installEventFilter(this); }

    bool painted() const { return lightness_ >= 0; }
    int lightness() const { return lightness_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint && !painted())
            lightness_ = window_->palette().color(QPalette::Window).lightness();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    int lightness_ = -1;
};

} // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void first_frame_in_desktop_scheme();
    void dark_palette_is_readable();
    void follows_desktop_scheme();
    void texts_in_desktop_font();

private:
    // Fails the test function when the window does not look as expected.
    void check_look(const ui::MainWindow& w, const Expected& want, const QString& when);
    void check_palette(const QWidget* widget, const QString& part);
    void check_drawn(const QImage& ground, const QImage& text, bool dark, const QString& part);

    QString problems_;
    double lowest_drawn_contrast_ = 100;
    std::chrono::milliseconds waited_{0}; // for the desktop's first answer
};

void LookTest::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("KORIVA_EXPECT_LOOK"),
             "KORIVA_EXPECT_LOOK says whether the desktop is light or dark");
    // As the program does at start, before it builds the window.
    QElapsedTimer waiting;
    waiting.start();
    ui::follow_desktop_scheme();
    waited_ = std::chrono::milliseconds(waiting.elapsed());
}

// The first frame is already in the desktop's look: initTestCase waited
// for the desktop's answer, as the program waits for it at start.
void LookTest::first_frame_in_desktop_scheme()
{
    ui_test::Window window;
    QWidget* root = window.widgets.root;
    const FirstPaint first(root);
    root->show();
    QTRY_VERIFY_WITH_TIMEOUT(first.painted(), 10000);
    const bool dark = first.lightness() < 128;
    if (dark == expected("KORIVA_EXPECT_LOOK", "KORIVA_EXPECT_STYLE").dark)
        return;
    // The program waits two seconds at most; a portal that a loaded
    // machine starts may take longer, and then the window comes in Qt's
    // look, as it should.
    if (waited_ >= ui::longest_scheme_wait - std::chrono::milliseconds(100))
        QSKIP(qPrintable(QStringLiteral("the desktop gave no answer in the %1 ms that the "
                                        "program waits")
                             .arg(waited_.count())));
    QFAIL(qPrintable(QStringLiteral("first painted with a ground of lightness %1 after a wait "
                                    "of %2 ms")
                         .arg(first.lightness())
                         .arg(waited_.count())));
}

// The program's own dark colours, in every state a text can be in and on
// every ground it can stand on, selected rows, placeholder and links
// included. (Qt's own light Fusion palette has white on #308cc6 for a
// selection, 3.7:1; the platform's palettes are Qt's to choose.)
void LookTest::dark_palette_is_readable()
{
    const QPalette p = ui::dark_palette();
    const TextOnGround more[] = {{"selection", QPalette::Highlight, QPalette::HighlightedText},
                                 {"placeholder", QPalette::Base, QPalette::PlaceholderText},
                                 {"link", QPalette::Window, QPalette::Link},
                                 {"link in a field", QPalette::Base, QPalette::Link},
                                 {"tool tip", QPalette::ToolTipBase, QPalette::ToolTipText}};
    std::vector<TextOnGround> pairs(std::begin(read_parts), std::end(read_parts));
    pairs.insert(pairs.end(), std::begin(more), std::end(more));
    QString low;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const TextOnGround& pair : pairs) {
            const double ratio = contrast(p.color(group, pair.ground), p.color(group, pair.text));
            if (ratio < least_contrast)
                low += QStringLiteral("%1 %2:1; ").arg(QLatin1String(pair.what)).arg(ratio);
        }
    }
    QVERIFY2(low.isEmpty(), qPrintable(low));
    QVERIFY(p.color(QPalette::Window).lightness() < 64);
}

void LookTest::check_palette(const QWidget* widget, const QString& part)
{
    const QPalette& p = widget->palette();
    for (const TextOnGround& pair : read_parts) {
        const double ratio = contrast(p.color(pair.ground), p.color(pair.text));
        if (ratio < least_contrast)
            problems_ += QStringLiteral("%1 %2: %3 on %4 is %5:1; ")
                             .arg(part, QLatin1String(pair.what), p.color(pair.text).name(),
                                  p.color(pair.ground).name())
                             .arg(ratio, 0, 'f', 1);
    }
}

void LookTest::check_drawn(const QImage& ground, const QImage& text, bool dark,
                           const QString& part)
{
    const int lightness = ground_lightness(ground);
    if (dark ? lightness >= 100 : lightness <= 160)
        problems_ += QStringLiteral("%1 drawn on lightness %2; ").arg(part).arg(lightness);
    if (text.isNull())
        return;
    const double ratio = drawn_contrast(text);
    lowest_drawn_contrast_ = std::min(lowest_drawn_contrast_, ratio);
    if (ratio < least_contrast)
        problems_ += QStringLiteral("%1 text drawn at %2:1; ").arg(part).arg(ratio, 0, 'f', 1);
}

void LookTest::check_look(const ui::MainWindow& w, const Expected& want, const QString& when)
{
    problems_.clear();
    // The desktop's answer may come a little after start, through the event loop.
    const auto looks_right = [&] {
        const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
        return dark == want.dark &&
               (want.style.isEmpty() || QApplication::style()->name() == want.style);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(looks_right(),
                              qPrintable(when + QStringLiteral(": style %1, window %2")
                                                    .arg(QApplication::style()->name(),
                                                         QApplication::palette()
                                                             .color(QPalette::Window)
                                                             .name())),
                              10000);
    check_palette(w.root, QStringLiteral("main window"));

    const QImage shot = on_screen(w.root);
    QVERIFY(!shot.isNull());
    const QRect first_row = w.result_tree->visualRect(w.result_tree->model()->index(0, 0))
                                .united(w.result_tree->visualRect(
                                    w.result_tree->model()->index(0, 1)));
    check_drawn(inside(shot, w.root, w.result_tree->viewport()),
                part(shot, w.root, w.result_tree->viewport(), first_row), want.dark,
                QStringLiteral("table"));
    check_drawn(inside(shot, w.root, w.data1_button), inside(shot, w.root, w.data1_button),
                want.dark, QStringLiteral("button"));
    check_drawn(inside(shot, w.root, w.tree_frame), {}, want.dark, QStringLiteral("window"));
    check_drawn(inside(shot, w.root, w.announcer), inside(shot, w.root, w.announcer), want.dark,
                QStringLiteral("status line"));

    // The details window, and the About box, over the main window.
    QTest::mouseClick(w.data1_button, Qt::LeftButton);
    QDialog* details = nullptr;
    QTRY_VERIFY((details = w.root->findChild<QDialog*>(QStringLiteral("data1_details"))));
    QVERIFY(QTest::qWaitForWindowExposed(details));
    check_palette(details, QStringLiteral("details window"));
    const QImage details_shot = on_screen(details);
    QTableWidget* details_rows = ui_test::details_table(details);
    QVERIFY(details_rows);
    check_drawn(inside(details_shot, details, details_rows->viewport()),
                part(details_shot, details, details_rows->viewport(),
                     details_rows->visualRect(details_rows->model()->index(0, 0))),
                want.dark, QStringLiteral("details window"));
    details->close();

    ui_test::MessageBoxAnswer answer([&](QMessageBox* box) {
        check_palette(box, QStringLiteral("About box"));
        if (!QTest::qWaitForWindowExposed(box))
            problems_ += QStringLiteral("the About box never showed; ");
        const QImage about = on_screen(box);
        check_drawn(about, about, want.dark, QStringLiteral("About box"));
        const QString icons = qEnvironmentVariable("KORIVA_EXPECT_BUTTON_ICONS");
        const bool has_icon = !box->button(QMessageBox::Ok)->icon().isNull();
        if (!icons.isEmpty() && has_icon != (icons == u"yes"))
            problems_ += has_icon ? QStringLiteral("the About box's OK button has an icon; ")
                                  : QStringLiteral("the About box's OK button has no icon; ");
    });
    ui::show_about(w.root);
    QVERIFY(answer.answered());

    qInfo("%s: style %s, main window's mean lightness %.0f of 255, lowest text contrast on "
          "screen %.1f:1",
          qPrintable(when), qPrintable(QApplication::style()->name()), mean_lightness(shot),
          lowest_drawn_contrast_);
    QVERIFY2(problems_.isEmpty(), qPrintable(when + QStringLiteral(": ") + problems_));
}

void LookTest::follows_desktop_scheme()
{
    ui_test::Window window;
    ui::MainWindow& w = window.widgets;
    // Exposed is enough: the test types nothing, and a bare X server with
    // no window manager never makes a window active.
    w.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.root));
    w.entry->setText(ui_test::sample_line());
    QTest::mouseClick(w.decode_button, Qt::LeftButton);
    QCOMPARE(w.result_tree->rowCount(), 8);

    check_look(w, expected("KORIVA_EXPECT_LOOK", "KORIVA_EXPECT_STYLE"), QStringLiteral("at start"));
    if (QTest::currentTestFailed())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Qt announcing its own scheme after the desktop's reached the program,
    // as Windows 11's style may: the look is decided again, to the same.
    emit QGuiApplication::styleHints()->colorSchemeChanged(
        QGuiApplication::styleHints()->colorScheme());
    lowest_drawn_contrast_ = 100;
    check_look(w, expected("KORIVA_EXPECT_LOOK", "KORIVA_EXPECT_STYLE"),
               QStringLiteral("after Qt's own announcement"));
    if (QTest::currentTestFailed())
        return;
#endif

    const QStringList change =
        qEnvironmentVariable("KORIVA_CHANGE_SCHEME").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (change.isEmpty())
        return;
    QCOMPARE(QProcess::execute(change.first(), change.mid(1)), 0);
    lowest_drawn_contrast_ = 100;
    check_look(w, expected("KORIVA_EXPECT_LOOK_AFTER", "KORIVA_EXPECT_STYLE_AFTER"),
               QStringLiteral("after the change"));
}

// The font the desktop gives, where the test is told which
// (KORIVA_EXPECT_FONT, "family,points"), found and drawn, not a fallback;
// in it every text of the main table and of Data1 Details whole.
void LookTest::texts_in_desktop_font()
{
    const QStringList expected =
        qEnvironmentVariable("KORIVA_EXPECT_FONT").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (expected.size() != 2)
        QSKIP("no font expected on this desktop");
    ui_test::Window window;
    ui::MainWindow& w = window.widgets;
    const QFont font = w.result_tree->font();
    const QFontInfo drawn(font);
    qInfo("the tables' font: %s, %.1f pt, drawn as %s, %.1f pt; the main window %d x %d",
          qPrintable(font.family()), font.pointSizeF(), qPrintable(drawn.family()),
          drawn.pointSizeF(), w.root->width(), w.root->height());
    QCOMPARE(font.family(), expected[0]);
    // Within a pixel's rounding: Windows keeps the size in pixels.
    QVERIFY2(qAbs(font.pointSizeF() - expected[1].toDouble()) < 0.5,
             qPrintable(QString::number(font.pointSizeF())));
    QCOMPARE(drawn.family(), expected[0]);

    w.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.root));
    w.entry->setText(ui_test::sample_line());
    QTest::mouseClick(w.decode_button, Qt::LeftButton);
    QStringList cut = ui_test::cut_texts(w.result_tree);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    QWidget* details = ui::show_data1_details(w.root, w.entry->text());
    QVERIFY(details);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    cut = ui_test::cut_texts(ui_test::details_table(details));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
}

KORIVA_TEST_MAIN(LookTest)
#include "look_test.moc"
