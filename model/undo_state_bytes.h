#pragma once

#include <QPair>
#include <QString>
#include <QVector>
#include <QtGlobal>

class QImage;

namespace vask {

class PLumoHeaderInfo;
class PLumoMemoInfo;
class PLumoTimeTableInfo;

// Estimates of the storage an undo entry keeps alive on its own: the parts of `before` that
// `after` (a fresh copy of the live object when the entry is made) does not share. Containers are
// compared by their data pointers and images by their cache keys, so only what an edit detached is
// counted: the pixels of redrawn memo layers, the row vector of an edited inline and so on. A memo
// picture read from a file counts its encoded bytes, and its pixels only once it was decoded.
// PUndoMemento finds these by argument-dependent lookup.
qint64 UndoDetachedBytes(const PLumoMemoInfo& before, const PLumoMemoInfo& after);
qint64 UndoDetachedBytes(const PLumoHeaderInfo& before, const PLumoHeaderInfo& after);
qint64 UndoDetachedBytes(const PLumoTimeTableInfo& before, const PLumoTimeTableInfo& after);
// A sheet's free key/value texts.
qint64 UndoDetachedBytes(const QVector<QPair<QString, QString>>& before, const QVector<QPair<QString, QString>>& after);

// Bytes of one image's pixels.
qint64 ImageBytes(const QImage& image);

} // namespace vask
