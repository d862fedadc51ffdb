#pragma once

#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QtTest>

#include <array>
#include <memory>

namespace jsontest {

inline constexpr std::array<int, 6> FieldOrder = {0, 1, 2, 3, 4, 5};

// A document as the document holder makes it, owned by the test.
inline std::unique_ptr<vask::LumoDocument> NewDocument() {
    return std::make_unique<vask::LumoDocument>(100, 300, FieldOrder, vask::FieldIdMap);
}

// The JSON body of a project file, behind its first line.
inline QString ProjectBody(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.readAll());
    const int end = text.indexOf(QLatin1Char('\n'));
    if (end < 0 || text.left(end) != vask::NativeHeaderLine)
        return QString();
    return text.mid(end + 1);
}

// Pixels in one format, so images decoded from different PNG colour types compare.
inline QImage Pixels(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace jsontest
