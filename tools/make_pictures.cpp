// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the picture made ahead for each side beside the picture named,
// each tied to it by its length and digest.
//   usage: make_pictures PICTURE
#include "app_info.h"
#include "picture/picture.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QTextStream>

#include <cstdlib>

namespace {

int fail(const QString& why)
{
    QTextStream(stderr) << why << '\n';
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        return fail(QStringLiteral("usage: make_pictures PICTURE"));
    const QString path = arguments.at(1);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(path + QStringLiteral(": ") + file.errorString());
    const QByteArray picture = file.readAll();
    for (const int side : app_info::made_picture_sides) {
        const ui::PictureResult made =
            ui::resample_picture(path, qreal(side) / ui::picture_side);
        if (!made.error.isEmpty())
            return fail(made.error);
        QImageWriter writer(ui::made_picture_path(path, side), "png");
        ui::tie_made_picture(writer, picture);
        if (!writer.write(made.source))
            return fail(writer.fileName() + QStringLiteral(": ") + writer.errorString());
    }
    return EXIT_SUCCESS;
}
