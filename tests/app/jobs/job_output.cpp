#include "job_output.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace joboutput {

using job::Failure;
using job::Program;

QJsonObject WaitForTitle(Program& app, const QString& title) {
    QJsonObject found;
    try {
        app.WaitUntil(QStringLiteral("a window titled \"%1\"").arg(title), [&] {
            for (const QJsonValue& window : app.Windows()) {
                if (window.toObject().value("title").toString() == title) {
                    found = window.toObject();
                    return true;
                }
            }
            return false;
        });
    } catch (const Failure& failure) {
        throw Failure(QString::fromStdString(failure.what()) + QStringLiteral(" (up: ") + app.WindowList() +
                      QLatin1Char(')'));
    }
    if (!found.value("active").toBool())
        app.Activate(found.value("id").toString().toULongLong());
    return found;
}

bool IsTitleUp(Program& app, const QString& title) {
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("title").toString() == title)
            return true;
    }
    return false;
}

void AnswerFileDialog(Program& app, const QString& path) {
    const QString id = app.WaitForWindow(QStringLiteral("QFileDialog")).value("id").toString();
    app.Click(app.Widget(QStringLiteral("QLineEdit"), QStringLiteral("fileNameEdit")).center());
    app.Tap('a', {job::keys::Control});
    app.Type(path + QLatin1Char('\n'));
    // The command may open its next file dialog at once.
    app.WaitUntil(QStringLiteral("the file dialog answered with %1 to close").arg(path), [&] {
        for (const QJsonValue& window : app.Windows()) {
            if (window.toObject().value("id").toString() == id)
                return false;
        }
        return true;
    });
}

void ClickButton(Program& app, const QString& windowTitle, const QString& text) {
    QStringList seen;
    for (const QJsonValue& value : app.Widgets(QStringLiteral("QAbstractButton"))) {
        const QJsonObject button = value.toObject();
        if (button.value("window").toString() != windowTitle)
            continue;
        const QString shown = button.value("text").toString().remove(QLatin1Char('&'));
        seen << shown;
        if (shown == text && button.value("enabled").toBool()) {
            app.Click(job::Centre(button));
            return;
        }
    }
    throw Failure(QStringLiteral("the window \"%1\" shows no button %2 (it has: %3)")
                      .arg(windowTitle, text, seen.join(QStringLiteral(", "))));
}

MessageBox MessageBoxUp(Program& app) {
    for (const QJsonValue& value : app.Windows()) {
        const QJsonObject window = value.toObject();
        if (window.value("class").toString() != QLatin1String("QMessageBox"))
            continue;
        MessageBox box{window.value("title").toString(), QString()};
        // The box shows its text in a label of its own name.
        for (const QJsonValue& label : app.Widgets(QStringLiteral("QLabel"), QStringLiteral("qt_msgbox_label"))) {
            if (label.toObject().value("window").toString() == box.title)
                box.text = label.toObject().value("text").toString();
        }
        return box;
    }
    return {};
}

MessageBox WaitForMessageBox(Program& app, const QString& what) {
    try {
        app.WaitForWindow(QStringLiteral("QMessageBox"));
    } catch (const Failure& failure) {
        throw Failure(what + QStringLiteral(" is not shown: ") + QString::fromStdString(failure.what()));
    }
    return MessageBoxUp(app);
}

void MenuBarSubmenu(Program& app, const QString& menu, const QString& submenu, const QString& entry) {
    app.MenuBar(menu, submenu);
    app.WaitUntil(QStringLiteral("the submenu %1 to open").arg(submenu), [&] {
        const QJsonObject reply = app.Ask(QStringLiteral("menu"));
        for (const QJsonValue& action : reply.value("menu").toArray()) {
            // The entry itself, not a submenu of its name in the menu the submenu came from.
            const QString text =
                action.toObject().value("text").toString().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
            if (text == entry && !action.toObject().value("submenu").toBool())
                return true;
        }
        return false;
    });
    app.ChooseMenuEntry(entry);
}

void PrintToPdf(Program& app, const QString& entry, const QString& pdf) {
    QFile::remove(pdf);
    MenuBarSubmenu(app, QStringLiteral("Print(P)"), QStringLiteral("Print"), entry);
    const QJsonObject preview = app.WaitForWindow(QStringLiteral("QPrintPreviewDialog"));
    ClickButton(app, preview.value("title").toString(), QStringLiteral("Print"));
    app.WaitForWindow(QStringLiteral("QPrintDialog"));
    // Where no printer is set up the dialog offers a PDF file.
    const QJsonArray names = app.Widgets(QStringLiteral("QLineEdit"), QStringLiteral("filename"));
    if (names.isEmpty() || !names.first().toObject().value("enabled").toBool())
        throw Failure(QStringLiteral("the print dialog offers no PDF file (a printer is set up here?)"));
    app.Click(job::Centre(names.first().toObject()));
    app.Tap('a', {job::keys::Control});
    app.Type(pdf + QLatin1Char('\n'));
    app.WaitUntil(QStringLiteral("the PDF %1 to be printed and the preview to close").arg(pdf), [&] {
        for (const QJsonValue& window : app.Windows()) {
            const QString name = window.toObject().value("class").toString();
            if (name == QLatin1String("QPrintPreviewDialog") || name == QLatin1String("QPrintDialog"))
                return false;
        }
        return QFileInfo(pdf).size() > 0 && PdfPageCount(pdf) > 0;
    });
}

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Failure(
            QStringLiteral("%1 %2 failed: %3")
                .arg(program, arguments.join(QLatin1Char(' ')), QString::fromUtf8(process.readAllStandardError())));
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPageCount(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return 0; // not complete yet
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

namespace {

QString WordText(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.normalized(QString::NormalizationForm_KC);
}

bool Dark(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 450;
}

QList<double> RunCentres(const QList<int>& indexes) {
    QList<double> centres;
    for (int i = 0; i < indexes.size(); ++i) {
        int j = i;
        while (j + 1 < indexes.size() && indexes.at(j + 1) == indexes.at(j) + 1)
            ++j;
        centres << (indexes.at(i) + indexes.at(j)) / 2.0;
        i = j;
    }
    return centres;
}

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

QList<PdfPage> PdfWords(const QString& pdf) {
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

QImage PdfPageImage(const QString& pdf, int page, int dpi, const QString& pngBase) {
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-r"),
         QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, pngBase});
    return QImage(pngBase + QStringLiteral(".png"));
}

SheetOutline OutlineOf(const QImage& picture) {
    SheetOutline outline;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // The header's top line, the line under the titles, the line above the direction caption, the
    // direction block's bottom; then the grid's lines down to its bottom.
    const QList<double> rows = LongRows(image, 0, image.width(), 0.6);
    if (rows.size() < 6) {
        outline.why = QStringLiteral("%1 long lines").arg(rows.size());
        return outline;
    }
    // The verticals of the header's boxes: x0, x1, x4, x7, x8, x11 and the right edge.
    const QList<double> boxes =
        LongColumns(image, static_cast<int>(rows.at(0)) + 3, static_cast<int>(rows.at(2)) - 3, 0.9);
    if (boxes.size() != 7) {
        outline.why = QStringLiteral("%1 header verticals").arg(boxes.size());
        return outline;
    }
    outline.x0 = boxes.first();
    outline.y0 = rows.first();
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

QString Describe(const SheetOutline& outline) {
    return QStringLiteral("header right %1, block bottom %2, grid %3..%4 x %5..%6")
        .arg(outline.headerRight, 0, 'f', 1)
        .arg(outline.headerBottom, 0, 'f', 1)
        .arg(outline.gridTop, 0, 'f', 1)
        .arg(outline.gridBottom, 0, 'f', 1)
        .arg(outline.gridLeft, 0, 'f', 1)
        .arg(outline.gridRight, 0, 'f', 1);
}

} // namespace joboutput
