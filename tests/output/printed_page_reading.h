#pragma once

// Reading a printed page back without the program's own code: the words pdftotext -bbox found with
// their boxes, the arguments that have pdftoppm draw a page, and the sheet's outline measured on a
// drawn page or a page picture. Shared by the tests that print in-process and the whole-program jobs.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace printtest {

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
QString WordText(QString text);
// Every page's words with their boxes from what pdftotext -bbox wrote.
QList<PdfPage> PdfWordsOf(const QString& bboxHtml);
// pdftoppm's arguments that draw one page of the PDF at the resolution into pngBase + ".png".
QStringList PdfPageImageArguments(const QString& pdf, int page, int dpi, const QString& pngBase);

// Lines of direction text with Japanese words, each beginning with its number ("line007 ..."): the
// header font may take their glyphs from a fallback font with taller lines than its own.
QString JapaneseDirectionLines(int count);
// A word of such a direction on a printed page: a line number, a word with Japanese in it, or a word
// of the line that says how many lines were left out.
bool IsDirectionLineNumber(const QString& word);
bool IsDirectionWord(const QString& word);
// What is wrong with the direction of so many numbered lines printed on the page, or nothing: a word
// of it at or below the block's bottom (in points), lines shown out of order, or lines left out
// without the line that says how many (or with one that miscounts). cut tells whether lines were
// left out.
QString DirectionFault(const PdfPage& page, int lines, double blockBottom, bool* cut = nullptr);

// The sheet's outline on a drawn page: the frame lines of the header, the direction block and the
// grid. Positions are in the sheet's units from the header's top-left corner, measured by the
// header's own boxes, so a printed page and a picture compare whatever their resolution.
struct SheetOutline {
    double headerRight = 0;
    double headerBottom = 0; // the direction block's bottom line
    double gridTop = 0;
    double gridBottom = 0;
    double gridLeft = 0;
    double gridRight = 0;
    // Where the picture's pixels lie in those units.
    double x0 = 0;
    double y0 = 0;
    double unitsPerPixel = 1;
    bool found = false;
    QString why;
};
SheetOutline OutlineOf(const QImage& picture);
QString Describe(const SheetOutline& outline);
// The direction block's bottom on a page drawn at the resolution, in points from the page's top.
double BlockBottomPoints(const SheetOutline& outline, int dpi);

} // namespace printtest
