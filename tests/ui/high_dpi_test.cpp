// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// The window at the device pixel ratio it runs at: registered once per
// ratio, and once on two screens of different ratios.
#include "picture/lanczos.h"
#include "picture/picture.h"
#include "picture_fixtures.h"
#include "test_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QFrame>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using picture_fixtures::compare;
using picture_fixtures::Difference;

namespace {

// The ratio this run was registered for; 0 when it has none.
qreal expected_ratio()
{
    return qEnvironmentVariable("KORIVA_EXPECT_DPR").toDouble();
}

struct Side {
    const char* name;
    bool vertical;     // a left or right side
    bool far;          // right or bottom
};

// Whether every device pixel along the middle of each side of the widget,
// as the whole window shows it, has a frame line in the band of device
// pixels that the widget's outermost logical pixel covers.
QString missing_frame_sides(QWidget* window, const QWidget* widget)
{
    const QImage shot = window->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const auto pixel = [ratio](int logical) {
        return static_cast<int>(std::floor(logical * ratio + 0.5));
    };
    const int left = pixel(area.left());
    const int top = pixel(area.top());
    const int right = pixel(area.left() + area.width()) - 1;
    const int bottom = pixel(area.top() + area.height()) - 1;
    const int band = static_cast<int>(std::ceil(ratio));
    // Darker than both the window's and the table's background.
    const QPalette palette = widget->palette();
    const int threshold = std::min(qGray(palette.color(QPalette::Window).rgb()),
                                   qGray(palette.color(QPalette::Base).rgb())) - 25;

    QString missing;
    for (const Side side : {Side{"left", true, false}, Side{"right", true, true},
                            Side{"top", false, false}, Side{"bottom", false, true}}) {
        const int from = side.vertical ? top : left;
        const int to = side.vertical ? bottom : right;
        const int length = to - from;
        int gaps = 0;
        for (int along = from + length / 10; along <= to - length / 10; ++along) {
            int darkest = 255;
            for (int in = 0; in < band; ++in) {
                const int across = side.vertical ? (side.far ? right - in : left + in)
                                                 : (side.far ? bottom - in : top + in);
                const QPoint at = side.vertical ? QPoint(across, along) : QPoint(along, across);
                darkest = std::min(darkest, qGray(shot.pixel(at)));
            }
            if (darkest > threshold)
                ++gaps;
        }
        if (gaps > 0)
            missing += QStringLiteral("%1 (%2 pixels) ").arg(QLatin1String(side.name)).arg(gaps);
    }
    return missing;
}

// A photo-like JPEG of that size in the folder.
QString saved_photo(const QTemporaryDir& dir, QSize size)
{
    const QString path = dir.filePath(QStringLiteral("photo.jpeg"));
    return picture_fixtures::synthetic_photo(size).save(path, "JPEG", 90) ? path : QString();
}

} // namespace

class HighDpiTest : public ui_test::WindowTest {
    Q_OBJECT

public:
    HighDpiTest() : WindowTest(Start::built) {}

private slots:
    void runs_at_registered_ratio();
    void window_fits_screen();
    void picture_is_made_for_device_pixels_data();
    void picture_is_made_for_device_pixels();
    void table_frames_are_whole();
    void picture_follows_window_to_other_screen();
};

void HighDpiTest::runs_at_registered_ratio()
{
    if (expected_ratio() == 0)
        QSKIP("registered without a ratio");
    // A Wayland compositor tells a fractional scale for a shown window;
    // before, Qt 6.8 gives the screen's whole-number one.
    QVERIFY(window().show_and_wait());
    QTRY_COMPARE(w().root->devicePixelRatioF(), expected_ratio());
}

void HighDpiTest::window_fits_screen()
{
    // At 150 % a 1280 x 1024 screen is only 683 logical pixels high, lower
    // than the window wants; the offscreen screen is lower still.
    const QRect available = w().root->screen()->availableGeometry();
    QVERIFY(w().root->width() <= available.width() && w().root->height() <= available.height());
    QVERIFY(window().show_and_wait());
    // Title bar and frame included. A Wayland client never learns where its
    // window is (the compositor places it): there only the size can tell.
    const QRect frame = w().root->frameGeometry();
    const bool placed_by_compositor = QGuiApplication::platformName() == u"wayland";
    QVERIFY2(placed_by_compositor ? frame.width() <= available.width()
                                        && frame.height() <= available.height()
                                  : available.contains(frame),
             qPrintable(QStringLiteral("%1,%2 %3 x %4 on %5 x %6")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(available.width())
                            .arg(available.height())));
    // Where the platform tells no frame, as on Wayland, a window cut to the
    // screen leaves room for the compositor's title bar, at least a line.
    if (w().root->frameGeometry() == w().root->geometry()
        && w().root->height() < ui::initial_height)
        QVERIFY2(available.height() - w().root->height() >= w().root->fontMetrics().height(),
                 qPrintable(QStringLiteral("%1 high on a screen %2 high")
                                .arg(w().root->height())
                                .arg(available.height())));
    // Whatever of the content the window cuts off is reached by scrolling.
    const int cut_off = w().content_frame->height() - w().canvas->viewport()->height();
    QTRY_COMPARE(w().scrollbar->maximum(), std::max(0, cut_off));
}

void HighDpiTest::picture_is_made_for_device_pixels_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("shipped picture") << QStringLiteral(KORIVA_SHIPPED_PICTURE);
    // Large enough to be reduced while decoding at 100 %.
    QTest::newRow("large photo") << QString();
}

void HighDpiTest::picture_is_made_for_device_pixels()
{
    QFETCH(QString, path);
    QTemporaryDir dir;
    if (path.isEmpty())
        path = saved_photo(dir, QSize(1800, 1800));
    std::optional<ui::StartPicture> picture = ui::load_start_picture(path);
    QVERIFY(picture.has_value());
    ui_test::Window with_photo(std::move(*picture));
    QVERIFY(with_photo.show_and_wait());
    const ui::MainWindow& built = with_photo.widgets;

    const qreal ratio = built.root->devicePixelRatioF();
    const int side = static_cast<int>(std::lround(300 * ratio));
    const QPixmap shown = built.image_label->pixmap();
    QCOMPARE(shown.size(), QSize(side, side));
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QCOMPARE(shown.deviceIndependentSize(), QSizeF(300, 300));
    QCOMPARE(built.image_label->size(), QSize(300, 300));

    // As a direct Lanczos resize of the whole file to the device size.
    const QImage direct = ui::resample_lanczos(QImage(path), QSize(side, side));
    const Difference d = compare(shown.toImage(), direct);
    qInfo("%d x %d device pixels: mean %.3f, max %d", side, side, d.mean, d.max);
    QVERIFY2(d.mean <= 1.0, qPrintable(QString::number(d.mean)));
    QVERIFY2(d.max <= 8, qPrintable(QString::number(d.max)));
}

void HighDpiTest::table_frames_are_whole()
{
    QVERIFY(window().show_and_wait());
    // The whole content in view, whatever the screen.
    w().root->resize(w().root->size()
                     + (w().content_frame->size() - w().canvas->viewport()->size())
                           .expandedTo(QSize(0, 0)));
    w().entry->setText(ui_test::sample_line());
    QTest::mouseClick(w().decode_button, Qt::LeftButton);
    QCOMPARE(w().result_tree->rowCount(), 8);
    w().canvas->ensureWidgetVisible(w().result_tree, 0, 0);
    const QRect table_in_view(w().result_tree->mapTo(w().canvas->viewport(), QPoint(0, 0)),
                              w().result_tree->size());
    QVERIFY(w().canvas->viewport()->rect().contains(table_in_view));

    const QString main_missing = missing_frame_sides(w().root, w().result_tree);
    QVERIFY2(main_missing.isEmpty(), qPrintable(QStringLiteral("main table: ") + main_missing));

    QTest::mouseClick(w().data1_button, Qt::LeftButton);
    QWidget* details = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("data1_details"))
            details = top;
    }
    QVERIFY(details);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    auto* table = details->findChild<QTableWidget*>(QStringLiteral("details_tree"));
    QVERIFY(table);
    const QString details_missing = missing_frame_sides(details, table);
    QVERIFY2(details_missing.isEmpty(),
             qPrintable(QStringLiteral("details table: ") + details_missing));
}

void HighDpiTest::picture_follows_window_to_other_screen()
{
    QScreen* first = w().root->screen();
    QScreen* other = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() != first->devicePixelRatio())
            other = screen;
    }
    if (!other)
        QSKIP("registered with one screen");

    QTemporaryDir dir;
    const QString path = saved_photo(dir, QSize(1200, 1200));
    std::optional<ui::StartPicture> picture = ui::load_start_picture(path);
    QVERIFY(picture.has_value());
    ui_test::Window with_photo(std::move(*picture));
    QVERIFY(with_photo.show_and_wait());
    const ui::MainWindow& built = with_photo.widgets;
    QCOMPARE(built.image_label->pixmap().devicePixelRatio(), first->devicePixelRatio());

    built.root->move(other->geometry().topLeft() + QPoint(20, 20));
    QTRY_COMPARE(built.root->screen(), other);
    const qreal ratio = other->devicePixelRatio();
    const int side = static_cast<int>(std::lround(300 * ratio));
    QTRY_COMPARE(built.image_label->pixmap().devicePixelRatio(), ratio);
    QCOMPARE(built.image_label->pixmap().size(), QSize(side, side));
    QCOMPARE(built.image_label->size(), QSize(300, 300));

    // Made again from the file, not enlarged from the old pixmap.
    const QImage direct = ui::resample_lanczos(QImage(path), QSize(side, side));
    const Difference d = compare(built.image_label->pixmap().toImage(), direct);
    QVERIFY2(d.mean <= 1.0 && d.max <= 8,
             qPrintable(QStringLiteral("mean %1, max %2").arg(d.mean).arg(d.max)));
}

KORIVA_TEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
