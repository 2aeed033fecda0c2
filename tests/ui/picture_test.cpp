#include "lanczos.h"
#include "picture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

const QString data_dir = QStringLiteral(KORIVA_TEST_DATA);

struct Difference {
    double mean = 0; // per channel
    int max = 0;
};

Difference compare(const QImage& a, const QImage& b)
{
    // Premultiplied: the colour of a fully transparent pixel is not seen.
    const QImage x = a.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    Difference d;
    long long sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 4; ++i) {
            const int diff = std::abs(int(p[i]) - int(q[i]));
            sum += diff;
            d.max = std::max(d.max, diff);
        }
    }
    d.mean = double(sum) / (double(x.width()) * x.height() * 4);
    return d;
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void lanczos_matches_reference_data();
    void lanczos_matches_reference();
    void image_path_is_beside_program_outside_installed_layout();
    void loads_and_resizes_picture();
    void big_jpeg_matches_full_size_lanczos_data();
    void big_jpeg_matches_full_size_lanczos();
    void unusable_picture_is_reported_with_its_path_data();
    void unusable_picture_is_reported_with_its_path();
    void start_refused_with_message_box();
};

// References made with ImageMagick 6.9 from lanczos_in.png and
// lanczos_alpha_in.png:
//   convert lanczos_in.png -filter Lanczos -resize 37x29! lanczos_shrink_ref.png
//   convert lanczos_in.png -filter Lanczos -resize 150x150! lanczos_enlarge_ref.png
//   convert lanczos_alpha_in.png -filter Lanczos -resize 23x17! lanczos_alpha_ref.png
void PictureTest::lanczos_matches_reference_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("reference");
    QTest::newRow("shrink") << "lanczos_in.png" << "lanczos_shrink_ref.png";
    QTest::newRow("enlarge") << "lanczos_in.png" << "lanczos_enlarge_ref.png";
    QTest::newRow("alpha") << "lanczos_alpha_in.png" << "lanczos_alpha_ref.png";
}

void PictureTest::lanczos_matches_reference()
{
    QFETCH(QString, input);
    QFETCH(QString, reference);
    const QImage source(QDir(data_dir).filePath(input));
    const QImage expected(QDir(data_dir).filePath(reference));
    QVERIFY(!source.isNull() && !expected.isNull());

    const QImage actual = ui::resample_lanczos(source, expected.size());
    QCOMPARE(actual.size(), expected.size());
    const Difference d = compare(actual, expected);
    qInfo("mean %.3f, max %d", d.mean, d.max);
    QVERIFY2(d.mean <= 1.0, qPrintable(QString::number(d.mean)));
    QVERIFY2(d.max <= 8, qPrintable(QString::number(d.max)));

    // The tolerance tells filters apart: Qt's bilinear smoothing misses it.
    const QImage bilinear =
        source.scaled(expected.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const Difference other = compare(bilinear, expected);
    qInfo("bilinear: mean %.3f, max %d", other.mean, other.max);
    QVERIFY(other.mean > 1.0 || other.max > 8);
}

void PictureTest::image_path_is_beside_program_outside_installed_layout()
{
    // The test program does not run from an installed layout.
    QCOMPARE(ui::get_image_path(QStringLiteral("oi.jpeg")),
             QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("oi.jpeg")));
}

void PictureTest::loads_and_resizes_picture()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.jpeg"));
    QImage wide(640, 200, QImage::Format_RGB32);
    wide.fill(Qt::darkBlue);
    QVERIFY(wide.save(path, "JPEG"));

    const ui::PictureResult result = ui::load_picture(path);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.pixmap.size(), QSize(300, 300));
}

// Big pictures are reduced while the JPEG is decoded; the result must stay
// that of a full-size Lanczos resize, within the resampler's tolerance.
void PictureTest::big_jpeg_matches_full_size_lanczos_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("decoded at 1/4") << QSize(2400, 2400);
    QTest::newRow("decoded at 1/2") << QSize(1400, 1300);
    QTest::newRow("odd sides, full decode") << QSize(2501, 1333);
}

void PictureTest::big_jpeg_matches_full_size_lanczos()
{
    QFETCH(QSize, size);
    // Photo-like content: gradients, hard anti-aliased edges, thin lines,
    // text and a little sensor noise.
    QImage picture(size, QImage::Format_RGB32);
    {
        QLinearGradient sky(0, 0, 0, size.height());
        sky.setColorAt(0, QColor(10, 20, 60));
        sky.setColorAt(1, QColor(90, 140, 200));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(picture.rect(), sky);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(230, 170, 60));
        painter.drawEllipse(QPointF(size.width() * 0.3, size.height() * 0.4), size.width() * 0.12,
                            size.height() * 0.12);
        painter.setBrush(QColor(30, 70, 170));
        painter.drawRect(QRectF(size.width() * 0.55, size.height() * 0.3, size.width() * 0.3,
                                size.height() * 0.2));
        painter.setPen(QPen(QColor(240, 240, 240), 3));
        for (int i = 0; i < 12; ++i)
            painter.drawLine(QPointF(0, size.height() * (0.6 + i * 0.02)),
                             QPointF(size.width(), size.height() * (0.5 + i * 0.03)));
        QFont font = painter.font();
        font.setPixelSize(size.height() / 10);
        painter.setFont(font);
        painter.drawText(picture.rect().adjusted(0, 0, 0, -size.height() / 20),
                         Qt::AlignBottom | Qt::AlignHCenter, QStringLiteral("KORIVA"));
    }
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = (((x * 7919) ^ (y * 104729)) & 15) - 8;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + noise, 255), qBound(0, qGreen(p) + noise, 255),
                           qBound(0, qBlue(p) + noise, 255));
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.jpeg"));
    QVERIFY(picture.save(path, "JPEG", 90));

    const ui::PictureResult fast = ui::load_picture(path);
    QVERIFY2(fast.error.isEmpty(), qPrintable(fast.error));
    const QImage full = ui::resample_lanczos(QImage(path), QSize(300, 300));
    const Difference d = compare(fast.pixmap.toImage(), full);
    qInfo("mean %.3f, max %d", d.mean, d.max);
    QVERIFY2(d.mean <= 1.0, qPrintable(QString::number(d.mean)));
    QVERIFY2(d.max <= 8, qPrintable(QString::number(d.max)));
}

void PictureTest::unusable_picture_is_reported_with_its_path_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("this is not a JPEG");
    QTest::newRow("truncated JPEG") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
}

void PictureTest::unusable_picture_is_reported_with_its_path()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("oi.jpeg"));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const ui::PictureResult result = ui::load_picture(path);
    QVERIFY(result.pixmap.isNull());
    QVERIFY2(result.error.contains(QDir::toNativeSeparators(path)), qPrintable(result.error));
}

void PictureTest::start_refused_with_message_box()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("oi.jpeg"));

    // Stand in for the user: read the box that opens and dismiss it.
    QString seen_text;
    QMessageBox::Icon seen_icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen_text = box->text();
        seen_icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    const std::optional<QPixmap> picture = ui::load_start_picture(path);

    QVERIFY(!picture.has_value());
    QCOMPARE(seen_icon, QMessageBox::Critical);
    QVERIFY2(seen_text.contains(QDir::toNativeSeparators(path)), qPrintable(seen_text));
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMainWindow*>(widget));
}

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
