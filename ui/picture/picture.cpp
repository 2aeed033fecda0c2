// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/picture.h"

#include "app_info.h"
#include "picture/lanczos.h"
#include "platform/look.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {
namespace {

// Lanczos shrinking stays this many times the target size, so the result
// stays within a few levels of a full-size resize.
constexpr int decode_margin = 3;

// A JPEG can be decoded at 1/2, 1/4 or 1/8 of its size inside the DCT at a
// fraction of the full cost. Take the smallest such size that still leaves
// Lanczos a real reduction to do. Only factors that divide both sides are
// used: otherwise Qt's handler decodes one step larger and rescales
// bilinearly, which shifts the picture's edges.
void reduce_while_decoding(QImageReader& reader, QSize target)
{
    const QSize full = reader.size();
    if (!reader.supportsOption(QImageIOHandler::ScaledSize) || full.isEmpty())
        return;
    for (const int factor : {8, 4, 2}) {
        if (full.width() % factor != 0 || full.height() % factor != 0)
            continue;
        const QSize reduced = full / factor;
        if (reduced.width() >= decode_margin * target.width() &&
            reduced.height() >= decode_margin * target.height()) {
            reader.setScaledSize(reduced);
            return;
        }
    }
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Sent to every widget whose window's ratio changed, whatever changed it.
constexpr QEvent::Type ratio_may_have_changed = QEvent::DevicePixelRatioChange;
#else
// [qt-workaround ratio-change-paint] Qt 6.4: no event for a change of ratio;
// paint is where a new ratio shows first. Replaced by
// QEvent::DevicePixelRatioChange from Qt 6.8 (6.6 has it, untried).
// high_dpi_test_two_screens' picture_follows_window_to_other_screen shows
// whether a release still needs it.
constexpr QEvent::Type ratio_may_have_changed = QEvent::Paint;
#endif

// Taken over by the pixmap, not copied: at 200 % that is 1.4 MB less.
QPixmap as_picture(QImage image, qreal device_pixel_ratio)
{
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(device_pixel_ratio);
    return pixmap;
}

// Owned by the label: makes its picture again when the label's device
// pixel ratio is not the picture's.
class PictureKeeper : public QObject {
public:
    PictureKeeper(QLabel* label, StartPicture picture)
        : QObject(label), label_(label), make_(std::move(picture.make))
    {
        label->installEventFilter(this);
        if (!picture.shown.isNull())
            label->setPixmap(as_picture(std::move(picture.shown), picture.ratio));
        refresh();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == label_ && event->type() == ratio_may_have_changed)
            refresh();
        return QObject::eventFilter(watched, event);
    }

private:
    void refresh()
    {
        const qreal ratio = label_->devicePixelRatioF();
        const QPixmap current = label_->pixmap();
        if ((!current.isNull() && current.devicePixelRatio() == ratio) ||
            ratio == failed_ratio_ || !make_)
            return;
        QImage made = make_(ratio);
        if (made.isNull()) {
            failed_ratio_ = ratio; // not tried again at every paint
            return;
        }
        label_->setPixmap(as_picture(std::move(made), ratio));
    }

    QLabel* label_;
    std::function<QImage(qreal)> make_;
    qreal failed_ratio_ = 0;
};

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString cannot_read(const QString& path, const QString& why)
{
    return QStringLiteral("The picture %1 cannot be read: %2").arg(native(path), why);
}

struct FileBytes {
    QByteArray bytes;
    QString error; // empty when read
};

// The whole file, or why it cannot be had. Opened here, so that a file
// that is there but not readable says why (an image reader would call it
// not found).
FileBytes read_file(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {{}, QStringLiteral("The picture file is missing:\n%1").arg(native(path))};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, cannot_read(path, file.errorString())};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, cannot_read(path, file.errorString())};
    return {std::move(bytes), {}};
}

PictureResult decode(const QByteArray& bytes, const QString& path, qreal device_pixel_ratio)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const int side = picture_device_side(device_pixel_ratio);
    reduce_while_decoding(reader, QSize(side, side));
    QImage image = reader.read();
    if (image.isNull())
        return {{}, cannot_read(path, reader.errorString())};
    return {std::move(image), {}};
}

QImage resampled(const QImage& source, qreal device_pixel_ratio)
{
    const int side = picture_device_side(device_pixel_ratio);
    // Lanczos would give it back unchanged.
    if (source.size() == QSize(side, side))
        return source;
    return resample_lanczos(source, QSize(side, side));
}

// Decoded and resampled to exactly the device pixels of the ratio.
PictureResult made_now(const QByteArray& bytes, const QString& path, qreal device_pixel_ratio)
{
    PictureResult result = decode(bytes, path, device_pixel_ratio);
    if (!result.error.isEmpty())
        return result;
    return {resampled(result.source, device_pixel_ratio), {}};
}

// The picture made ahead for the side, where it was made from these very
// bytes; otherwise a null image.
QImage made_ahead(const QString& path, int side, const QByteArray& picture)
{
    QImageReader reader(made_picture_path(path, side), "png");
    if (reader.size() != QSize(side, side) || !made_from(reader, picture))
        return {};
    return reader.read();
}

const QString made_from_bytes = QStringLiteral("Made-From-Bytes");
const QString made_from_sha256 = QStringLiteral("Made-From-SHA256");

QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

QString get_image_path(const QString& file_name)
{
    const QDir program_dir(QCoreApplication::applicationDirPath());
    const QDir installed_data(program_dir.filePath(QString::fromUtf8(app_info::bin_to_data)));
    const QDir& folder = installed_data.exists() ? installed_data : program_dir;
    return QDir::cleanPath(folder.filePath(file_name));
}

int picture_device_side(qreal device_pixel_ratio)
{
    return std::max(1, static_cast<int>(std::lround(picture_side * device_pixel_ratio)));
}

PictureResult resample_picture(const QString& path, qreal device_pixel_ratio)
{
    const FileBytes file = read_file(path);
    if (!file.error.isEmpty())
        return {{}, file.error};
    return made_now(file.bytes, path, device_pixel_ratio);
}

QString made_picture_path(const QString& path, int side)
{
    return QFileInfo(path).dir().filePath(
        QString::fromUtf8(app_info::made_picture_file).arg(side));
}

void tie_made_picture(QImageWriter& writer, const QByteArray& picture)
{
    writer.setText(made_from_bytes, QString::number(picture.size()));
    writer.setText(made_from_sha256, sha256(picture));
}

bool made_from(const QImageReader& reader, const QByteArray& picture)
{
    // The length first: another picture put in its place is told without
    // reading all of it again.
    return reader.text(made_from_bytes) == QString::number(picture.size()) &&
           reader.text(made_from_sha256) == sha256(picture);
}

PictureResult read_picture(const QString& path, qreal device_pixel_ratio)
{
    const FileBytes file = read_file(path);
    if (!file.error.isEmpty())
        return {{}, file.error};
    const int side = picture_device_side(device_pixel_ratio);
    QImage made = made_ahead(path, side, file.bytes);
    if (!made.isNull())
        return {std::move(made), {}};
    return made_now(file.bytes, path, device_pixel_ratio);
}

StartPicture start_picture_of(const QImage& source)
{
    return {{}, 1.0, [source](qreal ratio) { return resampled(source, ratio); }};
}

namespace {

std::optional<QImage> told_if_failed(PictureResult result)
{
    if (!result.error.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(app_info::window_title),
                        result.error, QMessageBox::Ok);
        follow_button_convention(&box);
        box.exec();
        return std::nullopt;
    }
    return std::move(result.source);
}

} // namespace

std::optional<StartPicture> load_start_picture(const QString& path)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    std::optional<QImage> shown = told_if_failed(read_picture(path, ratio));
    if (!shown)
        return std::nullopt;
    return StartPicture{std::move(*shown), ratio,
                        [path](qreal other) { return read_picture(path, other).source; }};
}

void show_picture(QLabel* label, StartPicture picture)
{
    new PictureKeeper(label, std::move(picture));
}

} // namespace ui
