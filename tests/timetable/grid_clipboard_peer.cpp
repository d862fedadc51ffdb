// A second program on the grid's libraries for the clipboard test between two processes: it owns
// its own document and grid and takes one command per line on standard input, answering each with
// one line on standard output. Its event loop keeps running, so it serves the clipboard it owns
// while it waits.
//   paste COLUMN FRAME      waits for cell copy data on the clipboard, pastes it at the cell;
//                           answers "pasted COMMITS" (the commits the paste made)
//   copy COLUMN FROM TO     copies those frames of the column; answers "copied"
//   sheet                   offers spreadsheet cells (tab-separated text beside HTML); "offered"
//   quit                    ends

#include "clipboard_test_support.h"
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>

namespace {

void Answer(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

bool WaitForCopyData() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        if (gridtest::ClipboardText().startsWith(vask::CellCopyMarker + QLatin1Char('\n')))
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    gridtest::InitPreferences(QStringLiteral("GridClipboardPeer"), gridtest::GridShortcuts(),
                              gridtest::TypingSettings());
    gridtest::InitTypingTexts();
    gridtest::ClipboardGrid grid;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256] = {};
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer - 1);
        if (count <= 0) {
            app.quit();
            return;
        }
        for (const QString& line : QString::fromLatin1(buffer, int(count)).split('\n', Qt::SkipEmptyParts)) {
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            const QString command = words.value(0);
            if (command == QLatin1String("paste")) {
                if (!WaitForCopyData()) {
                    Answer(QStringLiteral("no copy data"));
                    continue;
                }
                const int commits = gridtest::CommitCount();
                grid.view->SelectRange(grid.view->CellIndex(words.value(1).toInt(), words.value(2).toInt()),
                                       words.value(1).toInt(), words.value(1).toInt(), words.value(2).toInt(),
                                       words.value(2).toInt());
                grid.view->PasteAtSelection();
                Answer(QStringLiteral("pasted %1").arg(gridtest::CommitCount() - commits));
            } else if (command == QLatin1String("copy")) {
                const int column = words.value(1).toInt();
                grid.view->SelectRange(grid.view->CellIndex(column, words.value(2).toInt()), column, column,
                                       words.value(2).toInt(), words.value(3).toInt());
                grid.view->CopySelection();
                Answer(QStringLiteral("copied"));
            } else if (command == QLatin1String("sheet")) {
                auto* data = new QMimeData;
                data->setText(QStringLiteral("1\t2\t3\n4\t5\t6\n"));
                data->setHtml(QStringLiteral("<table><tr><td>1</td><td>2</td><td>3</td></tr></table>"));
                QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
                Answer(QStringLiteral("offered"));
            } else if (command == QLatin1String("quit")) {
                app.quit();
            }
        }
    });
    return app.exec();
}
