#pragma once

#include "normal_print_drawer.h"
#include "sec3_print_drawer.h"

#include <QImage>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

namespace application {

// The whole time table in the normal layout as one tall picture, cut into several pictures at
// whole seconds when it would be taller than an image may be.
class OutputImage : public NormalPrintDrawer {
    Q_OBJECT

public:
    static constexpr int MaxImageHeight = 32768;

    OutputImage(float scale, QWidget* parent);

    // Whether that time table needs more than one picture (the caller then asks for a folder).
    bool NeedsSplit(int timeTableIndex);
    // Writes the picture(s) of that time table; the path's suffix decides the format. Returns false
    // when a picture could not be written (FailedPath names it). The current time table is kept.
    bool Output(const QString& path, int timeTableIndex, double sizeFactor, int outputKind);
    QString FailedPath() const { return failedPath; }

    // Lays that time table out for one continuous picture; returns its size and the white board's y.
    // Selects that time table; the caller restores the current one.
    QSize Measure(int timeTableIndex, int* whiteBoardY);

    bool FitsOnPage(int part) override;

protected:
    void WriteSingle(const QString& path, const QSize& size, int whiteBoardY, double sizeFactor, int kind);
    void WriteSplit(const QString& path, const QSize& size, int whiteBoardY, double sizeFactor, int kind);
    void DrawWhole(QPainter* painter, int kind);
    bool SaveScaled(const QImage& image, const QString& path, double sizeFactor);

private:
    int imageHeight = 0;
    QString failedPath;
};

// The file name of one page of a page-image run: base + kind suffix + "_" + label + extension.
QString PageImageFileName(const QString& basePath, const QString& label, int outputKind);
// The part file names of a split continuous picture: beside the path, its whole name without the
// suffix, "_" and the part number in four digits.
QString SplitImagePartPath(const QString& path, int part);

// Writes the pages of a compact layout as one picture per page (and the summary and white-board
// pages as extra pictures) instead of printing them.
template <class Drawer>
class PageImageOutput : public Drawer {
public:
    PageImageOutput(float scale, QWidget* parent);

    // One file per page into the folder, named from the base name. Returns false when a file could
    // not be written (FailedPath names the first). The current time table is kept.
    bool Output(const QString& folder, const QString& baseName, int timeTableIndex, float sizeFactor, int outputKind);
    QString FailedPath() const { return failedPath; }

    void NewPage(QPainter& painter, bool firstPage, int drawType) override;
    void NextPage(QPainter& painter, int drawType) override;
    void SavePage(QPainter& painter, const QString& label, int drawType) override;

protected:
    QString basePath;
    QImage pageImage;
    float sizeFactor = 1.0f;
    QString failedPath;
};

extern template class PageImageOutput<Sec3LPrintDrawer>;
extern template class PageImageOutput<Sec6LPrintDrawer>;

class Sec3LOutputImage : public PageImageOutput<Sec3LPrintDrawer> {
public:
    using PageImageOutput<Sec3LPrintDrawer>::PageImageOutput;
};

class Sec3SOutputImage : public Sec3LOutputImage {
public:
    Sec3SOutputImage(float scale, QWidget* parent);
    void HeaderBlockHeight() override;
};

class Sec3AutoOutputImage : public Sec3LOutputImage {
public:
    using Sec3LOutputImage::Sec3LOutputImage;
    void HeaderBlockHeight() override;
    void PlaceGrid() override;
};

class Sec6LOutputImage : public PageImageOutput<Sec6LPrintDrawer> {
public:
    using PageImageOutput<Sec6LPrintDrawer>::PageImageOutput;
};

class Sec6SOutputImage : public Sec6LOutputImage {
public:
    Sec6SOutputImage(float scale, QWidget* parent);
    void HeaderBlockHeight() override;
};

class Sec6AutoOutputImage : public Sec6LOutputImage {
public:
    using Sec6LOutputImage::Sec6LOutputImage;
    void HeaderBlockHeight() override;
    void PlaceGrid() override;
};

} // namespace application
