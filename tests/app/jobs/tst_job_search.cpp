// Find next and Find previous of the search window, pressed as a user presses them: the window's
// buttons, its keys while it is active, the main window's keys while it is open and after it is
// closed. Each step writes the word into cells of one layer (next to each other, far apart, on the
// table's first and last rows) and into the layers beside it, starts from a cell, and after every
// press checks what the user meets next: the cell made current, in view, the frame display on it,
// it alone selected and the keys going to the grid. A find changes nothing of the project.

#include "common/test_main.h"
#include "job.h"
#include "job_cells.h"
#include "job_start_project.h"
#include "x11_windows.h"

using job::GridCell;
using job::Snapshot;
using job::start::Place;

Q_DECLARE_METATYPE(QVector<Place>)

namespace {

const QString SearchWindow = QStringLiteral("application::SearchDialog");

// One press of a step: the letter says how it is given, the frame which cell of the searched layer
// it must make current.
//   n, p   the window's Find next, Find previous clicked
//   N, P   Ctrl+F3, Ctrl+Shift+F3 with the window active
//   g, G   Ctrl+F3, Ctrl+Shift+F3 with the main window active
//   x      the window closed (no frame; the main window's keys then repeat the last word)
struct Press {
    QChar how;
    int frame = 0;
};

QVector<Press> Presses(const QString& text) {
    QVector<Press> presses;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        presses.append(Press{word.at(0), word.mid(1).toInt()});
    return presses;
}

QString Described(QChar how) {
    switch (how.toLatin1()) {
    case 'n':
        return QStringLiteral("Find next");
    case 'p':
        return QStringLiteral("Find previous");
    case 'N':
        return QStringLiteral("Ctrl+F3 in the search window");
    case 'P':
        return QStringLiteral("Ctrl+Shift+F3 in the search window");
    case 'g':
        return QStringLiteral("Ctrl+F3 in the grid");
    case 'G':
        return QStringLiteral("Ctrl+Shift+F3 in the grid");
    default:
        return QStringLiteral("closing the search window");
    }
}

} // namespace

class TestJobSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void findLandsOnTheNearestMatch_data();
    void findLandsOnTheNearestMatch();

private:
    // Clicks the cell of the table shown, which becomes the current and only selected one.
    // Types the values into their cells of the table shown; the project saved afterwards, checked
    // to hold them.
    Snapshot Write(int sheet, int table, const QVector<Place>& places);
    // The word the search window's box shows.
    QString WordShown(const QString& windowTitle);
    // Gives the press to the search window (its X id and title) or to the main window.
    void Give(QChar how, const QJsonObject& window);
    // Fails unless the cell is the current one, in view and shown by the frame display, the
    // selection is as long as given, and, when the cursor moved, the keys go to the grid.
    void ExpectCurrent(const GridCell& cell, int selected, bool moved, const QString& step);

    job::Program app;
};

void TestJobSearch::initTestCase() {
    job::Step([&] { app.Start(); });
}

void TestJobSearch::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobSearch::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

Snapshot TestJobSearch::Write(int sheet, int table, const QVector<Place>& places) {
    for (const Place& place : places) {
        app.ClickCell(place.field, place.track, place.frame);
        const QString value = QLatin1String(place.value);
        if (const unsigned long key = job::SymbolKey(value))
            app.Tap(key);
        else
            app.Type(value + QLatin1Char('\n'));
    }
    const Snapshot written = app.Save();
    for (const Place& place : places) {
        const GridCell cell{place.field, place.track, place.frame, table, sheet};
        if (job::Value(written, cell) != QLatin1String(place.value))
            throw job::Failure(QStringLiteral("%1 holds %2 after %3 was typed into it")
                                   .arg(job::Name(cell), job::Value(written, cell), QLatin1String(place.value)));
    }
    return written;
}

QString TestJobSearch::WordShown(const QString& windowTitle) {
    for (const QJsonValue& value : app.Widgets(QStringLiteral("QComboBox"))) {
        if (value.toObject().value("window").toString() == windowTitle)
            return value.toObject().value("text").toString();
    }
    throw job::Failure(QStringLiteral("the search window shows no word box"));
}

void TestJobSearch::Give(QChar how, const QJsonObject& window) {
    const unsigned long f3 = job::keys::F1 + 2;
    const quint64 id = window.value("id").toString().toULongLong();
    switch (how.toLatin1()) {
    case 'n':
        job::ClickButton(app, window.value("title").toString(), QStringLiteral("Find next"));
        break;
    case 'p':
        job::ClickButton(app, window.value("title").toString(), QStringLiteral("Find previous"));
        break;
    case 'N':
    case 'P':
        app.Activate(id);
        app.Tap(f3, how == QLatin1Char('N') ? QVector<unsigned long>{job::keys::Control}
                                            : QVector<unsigned long>{job::keys::Control, job::keys::Shift});
        break;
    case 'g':
    case 'G':
        app.Activate(app.MainWindowId());
        app.Tap(f3, how == QLatin1Char('g') ? QVector<unsigned long>{job::keys::Control}
                                            : QVector<unsigned long>{job::keys::Control, job::keys::Shift});
        break;
    case 'x':
        xwindows::RequestClose(id);
        app.WaitForWindowGone(SearchWindow);
        break;
    default:
        throw job::Failure(QStringLiteral("no press ") + how);
    }
}

void TestJobSearch::ExpectCurrent(const GridCell& cell, int selected, bool moved, const QString& step) {
    QString seen;
    const auto lands = [&] {
        const QJsonObject current = app.Ask(QStringLiteral("current"));
        const GridCell at{current.value("field").toInt(), current.value("track").toInt(),
                          current.value("frame").toInt()};
        const bool sub = current.value("sub").toInt() != 0;
        const bool same = !current.contains("error") && !sub && at.field == cell.field && at.track == cell.track &&
                          at.frame == cell.frame;
        bool visible = false;
        app.CellRect(cell.field, cell.track, cell.frame, 0, &visible);
        const int frame = job::ShownFrames(app, job::CurrentFrameDisplay);
        const int length = job::ShownFrames(app, job::SelectionDisplay);
        const QString focus = app.Focus().value("focus").toObject().value("class").toString();
        seen =
            QStringLiteral("current: %1; %2 in view: %3; frame display: %4; selected: %5; keys to: %6")
                .arg(current.contains("error") ? QStringLiteral("none")
                                               : job::Name(at) + (sub ? QStringLiteral(" (a sub-column)") : QString()),
                     job::Name(cell), visible ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(frame)
                .arg(length)
                .arg(focus.isEmpty() ? QStringLiteral("none") : focus);
        return same && visible && frame == cell.frame + 1 && length == selected &&
               (!moved || focus == QLatin1String("application::TimeTableView"));
    };
    try {
        app.WaitUntil(step, lands, 5000);
    } catch (const job::Failure&) {
        throw job::Failure(QStringLiteral("%1 must make %2 current, in view and on the frame display, with %3 "
                                          "frame(s) selected%4; it shows %5")
                               .arg(step, job::Name(cell))
                               .arg(selected)
                               .arg(moved ? QStringLiteral(" and the keys in the grid") : QString(), seen));
    }
}

void TestJobSearch::findLandsOnTheNearestMatch_data() {
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("track");
    QTest::addColumn<QVector<Place>>("written");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("presses");
    using job::Action;
    using job::Camera;
    using job::Cell;
    using job::Sound;
    // Frames as the project counts them, 0 the first after the head's dummy frames; presses as
    // Press says. The first cut's first table has frames 0 to 143 and the foot's dummy frames 144
    // to 167; its head's are hidden.
    // clang-format off
    QTest::newRow("ACTION C from a match: the frames just below and above, the table's ends, by the buttons")
        << 0 << 0 << int(Action) << 2
        << QVector<Place>{{Action, 2, 0, "9"}, {Action, 2, 40, "9"}, {Action, 2, 41, "9"}, {Action, 2, 42, "19"},
                          {Action, 2, 43, "9"}, {Action, 2, 143, "9"}, {Action, 2, 167, "9"},
                          {Action, 1, 42, "9"}, {Action, 3, 42, "9"}}
        << 40 << 1 << "9" << "9" << "n41 n43 n143 n167 n0 n40 p0 p167 p143 p43 p41 p40";
    QTest::newRow("CELL D from the last row: the first frames and the last, by the window's keys and the grid's")
        << 0 << 0 << int(Cell) << 3
        << QVector<Place>{{Cell, 3, 0, "9"}, {Cell, 3, 1, "9"}, {Cell, 3, 70, "9"}, {Cell, 3, 166, "9"},
                          {Cell, 3, 167, "9"}, {Cell, 2, 69, "9"}, {Cell, 4, 71, "9"}}
        << 167 << 1 << "9" << "9" << "N0 N1 g70 G1 P0 P167 P166 g167 g0";
    QTest::newRow("ACTION G from an empty cell with three frames selected, the grid's keys, then the window closed")
        << 0 << 0 << int(Action) << 6
        << QVector<Place>{{Action, 6, 10, "88"}, {Action, 6, 50, "88"}, {Action, 6, 52, "88"}}
        << 51 << 3 << "" << "88" << "g52 G50 G10 G52 x g10 g50 G10";
    QTest::newRow("ACTION A, the word only in the starting cell: nothing moves")
        << 0 << 0 << int(Action) << 0 << QVector<Place>{}
        << 60 << 1 << "7" << "7" << "n60 p60 N60 P60 g60 G60";
    QTest::newRow("ACTION A, null cells by their text")
        << 0 << 0 << int(Action) << 0 << QVector<Place>{{Action, 0, 21, "SYMBOL_NULL_CELL"}}
        << 20 << 1 << "X" << "X" << "n21 n20 p21 p20";
    QTest::newRow("ACTION A, the word's case counts")
        << 0 << 0 << int(Action) << 0 << QVector<Place>{}
        << 20 << 1 << "X" << "x" << "n20 p20 g20";
    // The second cut shows its head's dummy frames, -24 to -1; its last row is 95.
    QTest::newRow("ACTION A with the head's dummy frames shown: the first row and the last")
        << 1 << 0 << int(Action) << 0
        << QVector<Place>{{Action, 0, -24, "9"}, {Action, 0, -1, "9"}, {Action, 0, 95, "9"}, {Action, 1, -12, "9"}}
        << 0 << 1 << "1" << "9" << "n95 n-24 n-1 G-24 p95 p-1";
    // The first cut's table C hides its head's twelve dummy frames, one of which holds a 9; its
    // last row is 59.
    QTest::newRow("ACTION A with the head's dummy frames hidden: passed over")
        << 0 << 2 << int(Action) << 0 << QVector<Place>{{Action, 0, 1, "9"}, {Action, 0, 59, "9"}}
        << 0 << 1 << "1" << "9" << "p59 n1 p59";
    QTest::newRow("SOUND: nothing moves")
        << 0 << 0 << int(Sound) << 0 << QVector<Place>{}
        << 0 << 1 << "" << "KEN" << "n0 p0 g0";
    QTest::newRow("CAMERA: nothing moves")
        << 0 << 0 << int(Camera) << 1 << QVector<Place>{}
        << 20 << 1 << "" << "8" << "n20 p20";
    // clang-format on
}

void TestJobSearch::findLandsOnTheNearestMatch() {
    QFETCH(int, sheet);
    QFETCH(int, table);
    QFETCH(int, field);
    QFETCH(int, track);
    QFETCH(QVector<Place>, written);
    QFETCH(int, start);
    QFETCH(int, selected);
    QFETCH(QString, shown);
    QFETCH(QString, word);
    QFETCH(QString, presses);
    job::Step([&] {
        app.ShowTimeTable(sheet, table);
        const Snapshot before = Write(sheet, table, written);
        // The selection is made upward, so the current cell stays at its top.
        app.ClickCell(field, track, start + selected - 1);
        for (int i = 1; i < selected; ++i)
            app.Tap(job::keys::Up, {job::keys::Shift});
        GridCell cell{field, track, start, table, sheet};
        ExpectCurrent(cell, selected, false, QStringLiteral("the selection down from ") + job::Name(cell));
        app.Tap('f', {job::keys::Control});
        const QJsonObject window = app.WaitForWindow(SearchWindow);
        bool open = true;
        try {
            const QString opened = WordShown(window.value("title").toString());
            if (opened != shown)
                throw job::Failure(QStringLiteral("the search window opened on %1 shows the word \"%2\", not \"%3\"")
                                       .arg(job::Name(cell), opened, shown));
            if (word != shown) {
                app.Tap('a', {job::keys::Control});
                app.Type(word);
                // The box offers the searched words that begin so.
                job::ClosePopup(app);
            }
            bool moved = false;
            const QVector<Press> list = Presses(presses);
            for (int i = 0; i < list.size(); ++i) {
                const Press& press = list[i];
                const QString step = QStringLiteral("%1 from %2 (press %3 of \"%4\")")
                                         .arg(Described(press.how), job::Name(cell))
                                         .arg(i + 1)
                                         .arg(presses);
                Give(press.how, window);
                if (press.how == QLatin1Char('x')) {
                    open = false;
                    continue;
                }
                moved = moved || press.frame != cell.frame;
                cell.frame = press.frame;
                ExpectCurrent(cell, moved ? 1 : selected, moved, step);
            }
        } catch (const job::Failure&) {
            if (open)
                xwindows::RequestClose(window.value("id").toString().toULongLong());
            throw;
        }
        if (open) {
            xwindows::RequestClose(window.value("id").toString().toULongLong());
            app.WaitForWindowGone(SearchWindow);
        }
        job::ExpectSame(before, app.Save(), QStringLiteral("the finds"));
    });
}

LUMO_TEST_MAIN(TestJobSearch)
#include "tst_job_search.moc"
