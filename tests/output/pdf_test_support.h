#pragma once

// Printing through the real print command into a PDF file and reading it back with poppler-utils:
// the page count and size (pdfinfo), a page's text (pdftotext -layout), every word with its box
// (pdftotext -bbox) and a page as a picture (pdftoppm).

#include "model/lumo_constants.h"
#include "output/printer_manager.h"

#include <QImage>
#include <QPageLayout>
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

// A word pdftotext found on a page, with its box in points from the page's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
};

// pdftotext -bbox writes a word's text as XHTML, and a ligature the font drew ("ﬀ") as one letter.
inline QString WordText(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.normalized(QString::NormalizationForm_KC);
}

// Every page's words with their boxes (pdftotext -bbox).
inline QList<PdfPage> PdfWords(const QString& pdf) {
    const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfPage> pages;
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch page = pageTag.match(line);
        if (page.hasMatch()) {
            pages.append({QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble()), {}});
            continue;
        }
        const QRegularExpressionMatch word = wordTag.match(line);
        if (word.hasMatch() && !pages.isEmpty()) {
            const QPointF from(word.captured(1).toDouble(), word.captured(2).toDouble());
            const QPointF to(word.captured(3).toDouble(), word.captured(4).toDouble());
            pages.last().words.append({WordText(word.captured(5)), QRectF(from, to)});
        }
    }
    return pages;
}

// A page of the PDF as a picture at the resolution (pdftoppm), or a null image.
inline QImage PdfPageImage(const QString& pdf, int page, int dpi, const QString& pngBase) {
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-r"),
         QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, pngBase});
    return QImage(pngBase + QStringLiteral(".png"));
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
