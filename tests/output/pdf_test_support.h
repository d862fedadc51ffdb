#pragma once

// Printing through the real print command into a PDF file and reading it back with poppler-utils:
// the page count and size (pdfinfo), a page's text (pdftotext -layout), every word with its box
// (pdftotext -bbox) and a page as a picture (pdftoppm).

#include "model/lumo_constants.h"
#include "output/printed_page_reading.h"
#include "output/printer_manager.h"

#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace printtest {

inline QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString PdfInfo(const QString& pdf, const QString& field) {
    for (const QString& line : Run(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'))) {
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return QString();
}

inline QString PageText(const QString& pdf, int page) {
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

inline bool HasWord(const QString& text, const QString& word) {
    return text.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(word))));
}

// Every page's words with their boxes (pdftotext -bbox).
inline QList<PdfPage> PdfWords(const QString& pdf) {
    return PdfWordsOf(Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
}

// A page of the PDF as a picture at the resolution (pdftoppm), or a null image.
inline QImage PdfPageImage(const QString& pdf, int page, int dpi, const QString& pngBase) {
    Run(QStringLiteral("pdftoppm"), PdfPageImageArguments(pdf, page, dpi, pngBase));
    return QImage(pngBase + QStringLiteral(".png"));
}

// The print preview that is up now, or null.
inline QPrintPreviewDialog* ShownPrintPreview() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Prints the time table with the print command's own printer set-up into a PDF file. Returns where
// a point of the logical page lands on the PDF page, in points.
class PdfPrint {
public:
    PdfPrint(int kind, const QString& pdf, int timeTableIndex = 0) {
        application::StandardPrinterManagerImpl manager(nullptr);
        manager.Init(kind, QStringLiteral("t"), timeTableIndex, nullptr);
        manager.SetupPrinter();
        manager.Printer().setOutputFormat(QPrinter::PdfFormat);
        manager.Printer().setOutputFileName(pdf);
        manager.OnExecute(&manager.Printer());
        // The print command fills the paintable area with the logical page at one scale.
        const QRectF paint = manager.Printer().pageLayout().paintRectPoints();
        pointsPerUnit = std::min(paint.width() / vask::PageSize.width(), paint.height() / vask::PageSize.height());
        origin = paint.topLeft();
    }

    QRectF Points(const QRectF& units) const {
        return QRectF(origin + units.topLeft() * pointsPerUnit, units.size() * pointsPerUnit);
    }
    // The same place on a page printed upside down (the back of a sheet).
    QRectF TurnedPoints(const QRectF& units) const {
        const QSizeF page(vask::PageSize.width(), vask::PageSize.height());
        return Points(
            QRectF(page.width() - units.right(), page.height() - units.bottom(), units.width(), units.height()));
    }

    double pointsPerUnit = 1.0;
    QPointF origin;
};

} // namespace printtest
