/*
 * Turns the text output and pictures of a printed page into values a test can compare. PdfWordsOf
 * collects each page's words, passing their text through WordText; DirectionFault picks the
 * direction's words out of such a page and returns the first fault it meets, or an empty string.
 * OutlineOf measures the frame lines on a drawn page, and BlockBottomPoints turns its result into
 * the points that word boxes use, ready to be DirectionFault's blockBottom. JapaneseDirectionLines
 * makes the very words that the recognising functions look for, so both sides must change
 * together.
 */
#include "printed_page_reading.h"

#include <QRegularExpression>

#include <algorithm>

namespace printtest {

QString WordText(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand goes last, so "&amp;lt;" ends as the literal text "&lt;"; replaced first, it
    // would make a new "&lt;" that then turned into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    // Form KC also turns a one-letter ellipsis into three full stops, the form IsCutMarkWord looks
    // for.
    return text.normalized(QString::NormalizationForm_KC);
}

QList<PdfPage> PdfWordsOf(const QString& bboxHtml) {
    const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfPage> pages;
    for (const QString& line : bboxHtml.split(QLatin1Char('\n'))) {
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

QStringList PdfPageImageArguments(const QString& pdf, int page, int dpi, const QString& pngBase) {
    return {QStringLiteral("-f"),
            QString::number(page),
            QStringLiteral("-l"),
            QString::number(page),
            QStringLiteral("-r"),
            QString::number(dpi),
            QStringLiteral("-png"),
            QStringLiteral("-singlefile"),
            pdf,
            pngBase};
}

QString JapaneseDirectionLines(int count) {
    QStringList lines;
    // Padding to three digits makes 7 read line007, the width IsDirectionLineNumber insists on, so
    // numbers up to 999 are recognised. A count of zero gives an empty text.
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line%1 \u30ab\u30e1\u30e9\u5de6\u3078\u30d1\u30f3 \u25c7\u6b62\u3081")
                     .arg(i, 3, 10, QLatin1Char('0'));
    return lines.join(QLatin1Char('\n'));
}

bool IsDirectionLineNumber(const QString& word) {
    static const QRegularExpression number(QStringLiteral("^line[0-9]{3}$"));
    return number.match(word).hasMatch();
}

namespace {

bool IsCutMarkWord(const QString& word) {
    // A mark such as "... (3 more lines not printed)" arrives split at its spaces, so each of its
    // six words is matched whole, "(3" and "printed)" with their brackets.
    static const QRegularExpression mark(QStringLiteral("^(\\.\\.\\.|\\([0-9]+|more|lines|not|printed\\))$"));
    return mark.match(word).hasMatch();
}

// The Japanese of JapaneseDirectionLines. A sheet's dialogue is printed a character at a time, and
// may share single characters with it, so only runs of two or more (or the lone mark) count.
bool IsDirectionJapanese(const QString& word) {
    static const QString characters = QStringLiteral("\u30ab\u30e1\u30e9\u5de6\u3078\u30d1\u30f3\u25c7\u6b62\u3081");
    if (word.isEmpty() || !std::all_of(word.begin(), word.end(), [](QChar c) { return characters.contains(c); }))
        return false;
    return word.size() >= 2 || word == QStringLiteral("\u25c7");
}

} // namespace

bool IsDirectionWord(const QString& word) {
    return IsDirectionLineNumber(word) || IsCutMarkWord(word) || IsDirectionJapanese(word);
}

// The checks run in order: words too low, numbers that do not run 001, 002 and on, the mark's
// place, then the mark's count. With 10 lines of which 7 are printed, the mark must read "... (3
// more lines not printed)". No line printed is a fault, mark or not, unless lines is 0.
QString DirectionFault(const PdfPage& page, int lines, double blockBottom, bool* cut) {
    QList<PdfWord> numbers;
    QList<PdfWord> mark;
    for (const PdfWord& word : page.words) {
        if (!IsDirectionWord(word.text))
            continue;
        if (word.box.bottom() >= blockBottom)
            return QStringLiteral("\"%1\" of the direction ends at %2 pt, below the block's bottom at %3 pt")
                .arg(word.text)
                .arg(word.box.bottom())
                .arg(blockBottom);
        if (IsDirectionLineNumber(word.text))
            numbers << word;
        else if (IsCutMarkWord(word.text))
            mark << word;
    }
    QStringList shown;
    for (int i = 0; i < numbers.size(); ++i) {
        shown << numbers.at(i).text;
        if (numbers.at(i).text != QStringLiteral("line%1").arg(i + 1, 3, 10, QLatin1Char('0')))
            return QStringLiteral("the direction lines printed are %1").arg(shown.join(QLatin1Char(' ')));
    }
    // Set only once the numbers are known to run from 001 without a gap; a fault returned above
    // leaves the caller's value as it was.
    if (cut != nullptr)
        *cut = numbers.size() < lines;
    QStringList markText;
    for (const PdfWord& word : mark) {
        markText << word.text;
        // Measured from the middle of the last number's box, not its bottom, so the boxes of
        // neighbouring lines may overlap a little.
        if (numbers.isEmpty() || word.box.top() <= numbers.last().box.center().y())
            return QStringLiteral("\"%1\" of the cut mark is not below the last line shown").arg(word.text);
    }
    if (numbers.size() == lines) {
        if (!mark.isEmpty())
            return QStringLiteral("every direction line is printed, and a cut mark: ") +
                   markText.join(QLatin1Char(' '));
        return QString();
    }
    const QString expected = QStringLiteral("... (%1 more lines not printed)").arg(lines - numbers.size());
    // More numbers than lines ends here too: the expected count is then negative, which no word
    // accepted by IsCutMarkWord can spell.
    if (numbers.isEmpty() || markText.join(QLatin1Char(' ')) != expected)
        return QStringLiteral("%1 of %2 direction lines printed, and the cut mark reads \"%3\", not \"%4\"")
            .arg(numbers.size())
            .arg(lines)
            .arg(markText.join(QLatin1Char(' ')), expected);
    return QString();
}

namespace {

bool Dark(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    // The sum can reach 765, so grey 149 (447) counts as dark and grey 150 (450) does not.
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 450;
}

// Centres of the runs of neighbouring indexes.
QList<double> RunCentres(const QList<int>& indexes) {
    QList<double> centres;
    // The indexes must rise. 10, 11, 12, 20 gives 11 and 20, and the pair 10, 11 gives 10.5, so a
    // line several pixels thick counts once.
    for (int i = 0; i < indexes.size(); ++i) {
        int j = i;
        while (j + 1 < indexes.size() && indexes.at(j + 1) == indexes.at(j) + 1)
            ++j;
        centres << (indexes.at(i) + indexes.at(j)) / 2.0;
        i = j;
    }
    return centres;
}

// Rows that are dark over most of [from, to) of the picture's width, and columns dark over most of
// [from, to) of its height.
QList<double> LongRows(const QImage& image, int from, int to, double share) {
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        int dark = 0;
        for (int x = from; x < to; ++x)
            dark += Dark(image, x, y) ? 1 : 0;
        if (dark >= share * (to - from))
            rows << y;
    }
    return RunCentres(rows);
}

QList<double> LongColumns(const QImage& image, int from, int to, double share) {
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        int dark = 0;
        for (int y = from; y < to; ++y)
            dark += Dark(image, x, y) ? 1 : 0;
        if (dark >= share * (to - from))
            columns << x;
    }
    return RunCentres(columns);
}

// The header's boxes from its left edge to the left edge of the logo box, in units.
constexpr double HeaderBoxesWidth = 928;

} // namespace

SheetOutline OutlineOf(const QImage& picture) {
    SheetOutline outline;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // The header's top line, the line under the titles, the line above the direction caption, the
    // direction block's bottom; then the grid's lines down to its bottom.
    const QList<double> rows = LongRows(image, 0, image.width(), 0.6);
    // Rows 0 to 3 belong to the header and row 4 is the grid's top, so a sixth is needed for a
    // bottom that is not the same line.
    if (rows.size() < 6) {
        outline.why = QStringLiteral("%1 long lines").arg(rows.size());
        return outline;
    }
    // The verticals of the header's boxes: x0, x1, x4, x7, x8, x11 and the right edge.
    const QList<double> boxes =
        LongColumns(image, static_cast<int>(rows.at(0)) + 3, static_cast<int>(rows.at(2)) - 3, 0.9);
    // The verticals are picked by position below, so one too many or too few would put the scale
    // on the wrong box; hence the exact count.
    if (boxes.size() != 7) {
        outline.why = QStringLiteral("%1 header verticals").arg(boxes.size());
        return outline;
    }
    outline.x0 = boxes.first();
    outline.y0 = rows.first();
    // Index 5 is x11, where the 928 units end: 1856 pixels from x0 to there make 0.5 units per
    // pixel. Heights use the same scale.
    outline.unitsPerPixel = HeaderBoxesWidth / (boxes.at(5) - boxes.first());
    const auto unitsX = [&](double x) { return (x - outline.x0) * outline.unitsPerPixel; };
    const auto unitsY = [&](double y) { return (y - outline.y0) * outline.unitsPerPixel; };
    outline.headerRight = unitsX(boxes.last());
    outline.headerBottom = unitsY(rows.at(3));
    outline.gridTop = unitsY(rows.at(4));
    outline.gridBottom = unitsY(rows.last());
    const QList<double> grid =
        LongColumns(image, static_cast<int>(rows.at(4)) + 3, static_cast<int>(rows.last()) - 3, 0.9);
    if (grid.size() < 2) {
        outline.why = QStringLiteral("%1 grid verticals").arg(grid.size());
        return outline;
    }
    outline.gridLeft = unitsX(grid.first());
    outline.gridRight = unitsX(grid.last());
    outline.found = true;
    return outline;
}

double BlockBottomPoints(const SheetOutline& outline, int dpi) {
    // Undoes unitsY, then converts pixels to points: 300 units at 0.5 per pixel with y0 at 100 is
    // pixel 700, which at 200 dpi is 252 points.
    return (outline.headerBottom / outline.unitsPerPixel + outline.y0) * 72.0 / dpi;
}

QString Describe(const SheetOutline& outline) {
    return QStringLiteral("header right %1, block bottom %2, grid %3..%4 x %5..%6")
        .arg(outline.headerRight, 0, 'f', 1)
        .arg(outline.headerBottom, 0, 'f', 1)
        .arg(outline.gridTop, 0, 'f', 1)
        .arg(outline.gridBottom, 0, 'f', 1)
        .arg(outline.gridLeft, 0, 'f', 1)
        .arg(outline.gridRight, 0, 'f', 1);
}

} // namespace printtest
