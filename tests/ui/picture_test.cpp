// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_info.h"
#include "picture/lanczos.h"
#include "picture/picture.h"
#include "picture_fixtures.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using picture_fixtures::compare;
using picture_fixtures::Difference;

namespace {

const QString data_dir = QStringLiteral(KORIVA_TEST_DATA);
const QString shipped_picture = QStringLiteral(KORIVA_SHIPPED_PICTURE);

QByteArray bytes_of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a made picture was made from: the picture beside it, or another.
enum MadeFrom { itself, same_length, other_length };

qreal ratio_of(int side) { return qreal(side) / ui::picture_side; }

// A picture of one colour at the side, saved as made ahead from a picture
// of these bytes.
bool save_made(const QString& path, int side, const QByteArray& picture, QColor colour)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QImageWriter writer(path, "png");
    ui::tie_made_picture(writer, picture);
    return writer.write(image);
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void lanczos_matches_reference_data();
    void lanczos_matches_reference();
    void image_path_is_beside_program_outside_installed_layout();
    void loads_and_resizes_picture();
    void picture_of_its_own_size_is_shown_as_lanczos_gives_it();
    void big_jpeg_matches_full_size_lanczos_data();
    void big_jpeg_matches_full_size_lanczos();
    void unusable_picture_is_reported_with_its_path_data();
    void unusable_picture_is_reported_with_its_path();
    void start_refused_with_message_box();
    void shipped_made_pictures_are_the_resamplers();
    void made_picture_is_read_only_where_it_belongs_data();
    void made_picture_is_read_only_where_it_belongs();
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
    // A file that cannot be read gives a null image; stopping here keeps that apart from a
    // resampling error.
    QVERIFY(!source.isNull() && !expected.isNull());

    // The target size is taken from the reference, so a new data row needs only its two file
    // names.
    const QImage actual = ui::resample_lanczos(source, expected.size());
    // Must hold before compare(), which walks both pictures by the size of the first.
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
    // Breaking either bound is enough, because a picture has to keep both to pass.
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

    const ui::PictureResult result = ui::read_picture(path, 1.0);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QLabel label;
    ui::show_picture(&label, {result.source, 1.0, {}});
    const QPixmap picture = label.pixmap();
    QCOMPARE(picture.size(), QSize(300, 300));
    QCOMPARE(picture.devicePixelRatio(), 1.0);
}

// Shown as it is, without resampling: what Lanczos would make of it too.
void PictureTest::picture_of_its_own_size_is_shown_as_lanczos_gives_it()
{
    for (const QImage& picture : {picture_fixtures::synthetic_photo(QSize(300, 300)),
                                  QImage(shipped_picture).convertToFormat(QImage::Format_RGB32)}) {
        const QImage shown =
            ui::start_picture_of(picture).make(picture.width() / qreal(ui::picture_side));
        QCOMPARE(shown.size(), picture.size());
        const Difference as_is = compare(shown, picture);
        const Difference lanczos = compare(ui::resample_lanczos(picture, picture.size()), picture);
        QCOMPARE(as_is.max, 0);
        QVERIFY2(lanczos.max == 0, qPrintable(QStringLiteral("Lanczos changes it: mean %1, max %2")
                                                   .arg(lanczos.mean)
                                                   .arg(lanczos.max)));
    }
}

// Big pictures are reduced while the JPEG is decoded; the result must stay
// that of a full-size Lanczos resize, within the resampler's tolerance.
void PictureTest::big_jpeg_matches_full_size_lanczos_data()
{
    QTest::addColumn<QSize>("size");
    // By the row names, 3600 is decoded to 900, and 2000x1800 in the next row to 1000x900. Both
    // stay at least three times the final 300, while halving 1600 would leave 800.
    QTest::newRow("decoded at 1/4") << QSize(3600, 3600);
    QTest::newRow("decoded at 1/2") << QSize(2000, 1800);
    QTest::newRow("too small to reduce") << QSize(1600, 1600);
    QTest::newRow("odd sides, full decode") << QSize(2501, 1333);
}

void PictureTest::big_jpeg_matches_full_size_lanczos()
{
    QFETCH(QSize, size);
    const QImage picture = picture_fixtures::synthetic_photo(size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.jpeg"));
    QVERIFY(picture.save(path, "JPEG", 90));

    const ui::PictureResult fast = ui::resample_picture(path, 1.0);
    QVERIFY2(fast.error.isEmpty(), qPrintable(fast.error));
    const QImage full = ui::resample_lanczos(QImage(path), QSize(300, 300));
    const Difference d = compare(fast.source, full);
    qInfo("mean %.3f, max %d", d.mean, d.max);
    QVERIFY2(d.mean <= 1.0, qPrintable(QString::number(d.mean)));
    QVERIFY2(d.max <= 8, qPrintable(QString::number(d.max)));
}

void PictureTest::unusable_picture_is_reported_with_its_path_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << QByteArray() << true << "is missing";
    QTest::newRow("not a picture") << QByteArray("this is not a JPEG") << true << "cannot be read";
    QTest::newRow("truncated JPEG") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10) << true
                                    << "cannot be read";
    QTest::newRow("not readable") << QByteArray("\xFF\xD8\xFF") << false << "cannot be read";
}

void PictureTest::unusable_picture_is_reported_with_its_path()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readable);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("oi.jpeg"));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString why;
    if (!readable) {
        // Qt takes a file's read permission away only where the system has
        // one (not on Windows), and root reads such a file all the same.
        const bool taken = QFile::setPermissions(path, {});
        QFile probe(path);
        if (!taken || probe.open(QIODevice::ReadOnly))
            QSKIP("the file stays readable here (Windows, or root); the Wayland run, as "
                  "nobody, reads it as no one may");
        why = probe.errorString();
    }
    const ui::PictureResult result = ui::read_picture(path, 1.0);
    QVERIFY(result.source.isNull());
    QVERIFY2(result.error.contains(QDir::toNativeSeparators(path)), qPrintable(result.error));
    QVERIFY2(result.error.contains(says), qPrintable(result.error));
    // Why it cannot be read, as the system says it; not "not found".
    QVERIFY2(result.error.endsWith(why), qPrintable(result.error));
    QVERIFY2(!result.error.contains(QLatin1String("not found"), Qt::CaseInsensitive),
             qPrintable(result.error));
}

void PictureTest::start_refused_with_message_box()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("oi.jpeg"));

    // Stand in for the user: read the box that opens and dismiss it.
    QString seen_text;
    QMessageBox::Icon seen_icon = QMessageBox::NoIcon;
    const ui_test::MessageBoxAnswer user([&](QMessageBox* box) {
        seen_text = box->text();
        seen_icon = box->icon();
    });
    const std::optional<ui::StartPicture> picture = ui::load_start_picture(path);

    QVERIFY(!picture.has_value());
    QVERIFY(user.answered());
    QCOMPARE(seen_icon, QMessageBox::Critical);
    QVERIFY2(seen_text.contains(QDir::toNativeSeparators(path)), qPrintable(seen_text));
    // Once the box is dismissed nothing of the program is left on screen.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable(widget->metaObject()->className()));
}

// Each picture shipped beside the picture is what the resampler makes of it
// for its side, tied to it by its digest, and is what the program shows.
void PictureTest::shipped_made_pictures_are_the_resamplers()
{
    const QByteArray picture = bytes_of(shipped_picture);
    QVERIFY(!picture.isEmpty());
    for (const int side : app_info::made_picture_sides) {
        const QString made_path = ui::made_picture_path(shipped_picture, side);
        QImageReader reader(made_path);
        QVERIFY2(ui::made_from(reader, picture), qPrintable(made_path));
        const QImage made = reader.read();
        QVERIFY2(!made.isNull(),
                 qPrintable(made_path + QStringLiteral(": ") + reader.errorString()));
        const ui::PictureResult now = ui::resample_picture(shipped_picture, ratio_of(side));
        QVERIFY2(now.error.isEmpty(), qPrintable(now.error));
        QCOMPARE(made.size(), now.source.size());
        const Difference d = compare(made, now.source);
        QVERIFY2(d.max == 0, qPrintable(QStringLiteral("%1: mean %2, max %3 (make them again: "
                                                       "cmake --build BUILD --target pictures)")
                                            .arg(made_path)
                                            .arg(d.mean)
                                            .arg(d.max)));
        const ui::PictureResult shown = ui::read_picture(shipped_picture, ratio_of(side));
        QVERIFY2(shown.error.isEmpty(), qPrintable(shown.error));
        QCOMPARE(shown.source, made.convertToFormat(shown.source.format()));
    }
}

// A made picture is taken as it is (here one of one colour, so that it is
// told from a resampled one) only for its side and beside the very picture
// it was made from; otherwise the picture is resampled now.
void PictureTest::made_picture_is_read_only_where_it_belongs_data()
{
    QTest::addColumn<int>("named_side"); // in the made file's name
    QTest::addColumn<int>("made_side");  // of its pixels
    QTest::addColumn<int>("tie");        // MadeFrom
    QTest::addColumn<int>("asked_side");
    QTest::addColumn<bool>("taken");
    QTest::newRow("its side, its picture") << 450 << 450 << int(itself) << 450 << true;
    QTest::newRow("another picture of the same length in its place")
        << 450 << 450 << int(same_length) << 450 << false;
    QTest::newRow("another picture in its place")
        << 450 << 450 << int(other_length) << 450 << false;
    QTest::newRow("a scale with none made") << 450 << 450 << int(itself) << 330 << false;
    QTest::newRow("made at another side than its name")
        << 450 << 449 << int(itself) << 450 << false;
}

void PictureTest::made_picture_is_read_only_where_it_belongs()
{
    QFETCH(int, named_side);
    QFETCH(int, made_side);
    QFETCH(int, tie);
    QFETCH(int, asked_side);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(app_info::picture_file));
    QVERIFY(QFile::copy(shipped_picture, path));
    QByteArray made_from = bytes_of(path);
    if (tie == same_length)
        made_from[made_from.size() / 2] = char(made_from.at(made_from.size() / 2) ^ 1);
    else if (tie == other_length)
        made_from.chop(1);
    QVERIFY(save_made(ui::made_picture_path(path, named_side), made_side, made_from, Qt::magenta));

    const ui::PictureResult shown = ui::read_picture(path, ratio_of(asked_side));
    QVERIFY2(shown.error.isEmpty(), qPrintable(shown.error));
    QCOMPARE(shown.source.size(), QSize(asked_side, asked_side));
    const QColor middle = shown.source.pixelColor(asked_side / 2, asked_side / 2);
    QCOMPARE(middle == QColor(Qt::magenta), taken);
    if (!taken)
        QCOMPARE(shown.source, ui::resample_picture(path, ratio_of(asked_side)).source);
}

KORIVA_TEST_MAIN(PictureTest)
#include "picture_test.moc"
