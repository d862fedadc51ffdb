/*
 * Drives the program's dialogs through job::Program and reads back the files they produce. A
 * dialog step waits until the window list shows what it needs, clicks or types, and where the next
 * step depends on it waits again for the result. PrintToPdf chains the menu, the preview and the
 * print dialog this way, polling PdfPageCount to learn when the file is complete. The PDF is read
 * by external tools: Run throws when one fails, while PdfPageCount answers 0 so that it can be
 * polled.
 */
#include "job_output.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

namespace joboutput {

using job::Failure;
using job::Program;

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("cannot read ") + path);
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Opening for writing empties an existing file, so the old content is lost even when the write
    // then fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw Failure(QStringLiteral("cannot write ") + path);
}

QJsonObject WaitForTitle(Program& app, const QString& title) {
    QJsonObject found;
    // The wait's own failure is thrown again with the list of windows that were up, so the report
    // shows what came instead of the title.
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
    // The description was taken before this activation, so the "active" it returns can still be
    // false.
    if (!found.value("active").toBool())
        app.Activate(found.value("id").toString().toULongLong());
    return found;
}

// Looks once and does not wait; the title must match in full.
bool IsTitleUp(Program& app, const QString& title) {
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("title").toString() == title)
            return true;
    }
    return false;
}

void AnswerFileDialog(Program& app, const QString& path) {
    // The id is kept because the next file dialog would have the same class: waiting for the class
    // to vanish could then go on until the time runs out.
    const QString id = app.WaitForWindow(QStringLiteral("QFileDialog")).value("id").toString();
    app.TypeIntoFileDialog(path);
    // The command may open its next file dialog at once.
    app.WaitUntil(QStringLiteral("the file dialog answered with %1 to close").arg(path), [&] {
        for (const QJsonValue& window : app.Windows()) {
            if (window.toObject().value("id").toString() == id)
                return false;
        }
        return true;
    });
}

// Takes the first button that fits. Every button of the window is noted with its text, disabled
// ones too, so a failure that lists the wanted text means the button was there but disabled.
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

// Reads the first message box in the window list without waiting. The label is tied to its box by
// the window title, and the text stays empty when no label fits.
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
    // This is a second query after the wait, so a box that closes in between comes back with an
    // empty title.
    return MessageBoxUp(app);
}

void MenuBarSubmenu(Program& app, const QString& menu, const QString& submenu, const QString& entry) {
    app.MenuBar(menu, submenu);
    // The menu shown may still be the one the submenu hangs from, so the entry must be seen before
    // it is chosen. Texts are compared without "&" and without the key after the tab:
    // "&Open\tCtrl+O" counts as "Open".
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
    // A PDF left from an earlier run would satisfy the size and page test at the end before
    // anything new is printed.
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
    // Control+A selects the proposed file name so that the typed path replaces it; the line break
    // at the end of the text confirms the dialog.
    app.Tap('a', {job::keys::Control});
    app.Type(pdf + QLatin1Char('\n'));
    app.WaitUntil(QStringLiteral("the PDF %1 to be printed and the preview to close").arg(pdf), [&] {
        for (const QJsonValue& window : app.Windows()) {
            const QString name = window.toObject().value("class").toString();
            if (name == QLatin1String("QPrintPreviewDialog") || name == QLatin1String("QPrintDialog"))
                return false;
        }
        // The size is asked first, which avoids starting a process while there is no file. A file
        // still being written can have a size but no readable page count yet, so both must hold.
        return QFileInfo(pdf).size() > 0 && PdfPageCount(pdf) > 0;
    });
}

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is also false when the program could not be started, so a missing tool
    // throws here just like a crash, a non-zero exit code or a run of more than 60 seconds.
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
        // "Pages:" is six characters long, so "Pages:   3" leaves "3" once trimmed. The colon
        // keeps other lines, such as "Page size:", from matching.
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

QList<PdfPage> PdfWords(const QString& pdf) {
    // The last "-" sends the tool's result to standard output, which is what Run returns; no file
    // is written beside the PDF.
    return printtest::PdfWordsOf(Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
}

QImage PdfPageImage(const QString& pdf, int page, int dpi, const QString& pngBase) {
    Run(QStringLiteral("pdftoppm"), printtest::PdfPageImageArguments(pdf, page, dpi, pngBase));
    // The arguments must make the tool write exactly this name. A file that is not there gives a
    // null image here, not a Failure.
    return QImage(pngBase + QStringLiteral(".png"));
}

} // namespace joboutput
