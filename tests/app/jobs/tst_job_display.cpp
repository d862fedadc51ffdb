// What the window shows of a user's edits, read as the user reads it: the texts the grid and its
// header paint where they paint them (the screen showing that paint), and the labels under the
// grid. A line of dialogue written into SOUND through its dialog stands character by character on
// its frames; the drawing counts follow drawings, holds, blanks, a paste, a delete, Undo and Redo;
// a layer renamed from the track header shows its new name there, and Undo and Redo give the name
// back and take it again, in the saved project as on the screen.

#include "common/test_main.h"
#include "job.h"
#include "job_cells.h"
#include "job_start_project.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

using job::GridCell;
using job::PaintedText;
using job::Program;
using job::Snapshot;

namespace {

const QString Grid = QStringLiteral("application::TimeTableView");
const QString Header = QStringLiteral("application::TimeTableHeader");

// The texts whose line stands centred in the rectangle, top to bottom and left to right, without
// blanks, each text once though two cells paint it over each other.
QString ShownIn(const QVector<PaintedText>& texts, const QRect& place) {
    QVector<PaintedText> inside;
    QSet<QString> seen;
    for (const PaintedText& text : texts) {
        const QString key = QStringLiteral("%1@%2,%3").arg(text.text).arg(text.rect.x()).arg(text.rect.y());
        if (place.contains(text.rect.center()) && !seen.contains(key)) {
            seen.insert(key);
            inside.append(text);
        }
    }
    std::sort(inside.begin(), inside.end(), [](const PaintedText& a, const PaintedText& b) {
        return a.rect.center().y() != b.rect.center().y() ? a.rect.center().y() < b.rect.center().y()
                                                          : a.rect.x() < b.rect.x();
    });
    QString shown;
    for (const PaintedText& text : inside)
        shown += text.text;
    return shown.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The characters of a line spread over the frames after its head, each centred in its equal share
// of them: frame i of those frames shows the characters whose share has its middle in that frame.
QStringList SpreadLine(const QString& line, int frames) {
    QStringList shown;
    for (int i = 0; i < frames; ++i)
        shown.append(QString());
    for (int j = 0; j < line.size(); ++j) {
        const int frame = int(std::floor((j + 0.5) * frames / line.size()));
        if (!line.at(j).isSpace())
            shown[frame] += line.at(j);
    }
    return shown;
}

// The ACTION layer the count step writes into: G, whose drawings 1 to 4 are in no other cut.
constexpr int CountedTrack = 6;

// The frames of the counted layer that hold something, as "frame=value".
QStringList CountedLayer(const Snapshot& snapshot) {
    QStringList filled;
    for (int frame = 0; frame < job::start::FirstTableFrames; ++frame) {
        const QString value = job::Value(snapshot, GridCell{job::Action, CountedTrack, frame});
        if (!value.isEmpty())
            filled.append(QStringLiteral("%1=%2").arg(frame).arg(value));
    }
    return filled;
}

QString TrackNamePath(int table, int field, int track) {
    return job::TablePath(0, table) + QStringLiteral("/timeTableHeaders/fieldId=%1/names/%2").arg(field).arg(track);
}

} // namespace

class TestJobDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void soundLineShownFrameByFrame_data();
    void soundLineShownFrameByFrame();
    void drawingCountsFollowEdits();
    void layerRenamedFromTheHeader_data();
    void layerRenamedFromTheHeader();

private:
    // The columns of a layer of the time table shown, on the screen.
    QRect LayerColumns(int field, int track);
    // The name the track header shows over a layer.
    QString HeaderName(int field, int track);
    // The two drawing counts under the grid as they read: the current table's, the whole cut's.
    QPair<int, int> ShownCounts();
    // What the grid shows in each frame of a SOUND track from the first frame on, one text a frame.
    QStringList SoundFrames(int track, int first, int frames);

    Program app;
};

void TestJobDisplay::initTestCase() {
    job::Step([&] { app.Start(); });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobDisplay::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobDisplay::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

QStringList TestJobDisplay::SoundFrames(int track, int first, int frames) {
    const QVector<PaintedText> texts = app.PaintedTexts(Grid);
    QStringList shown;
    for (int frame = first; frame < first + frames; ++frame) {
        bool visible = false;
        const QRect cell = app.CellRect(job::Sound, track, frame, 0, &visible);
        if (!visible)
            throw job::Failure(QStringLiteral("S%1 frame %2 is not in view").arg(track + 1).arg(frame + 1));
        shown.append(ShownIn(texts, cell));
    }
    return shown;
}

void TestJobDisplay::soundLineShownFrameByFrame_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("frames");
    QTest::newRow("English, a character a frame") << QStringLiteral("KEN") << QStringLiteral("Hello") << 6;
    QTest::newRow("Japanese, a character a frame") << QStringLiteral("ゆき") << QStringLiteral("おはよう") << 5;
    QTest::newRow("a line with a space") << QStringLiteral("TARO") << QStringLiteral("Hi there") << 9;
    QTest::newRow("English, longer than its frames") << QStringLiteral("KEN") << QStringLiteral("See you soon") << 7;
    QTest::newRow("Japanese, longer than its frames")
        << QStringLiteral("ケン") << QStringLiteral("こんにちは、ケン") << 5;
    QTest::newRow("a short line over many frames") << QStringLiteral("YUKI") << QStringLiteral("はい") << 7;
}

// S2 frames 3 on selected and Return: the dialog's name and line, OK. The grid shows the name on
// the line's first frame and the line's characters in order on the frames after it, each in the
// middle of its share of them (one a frame when they are as many, several a frame when the line is
// longer, a frame between them when it is shorter; a space takes its share and shows nothing);
// nothing above the line and nothing on the frame after it. Undo takes it all off the grid.
void TestJobDisplay::soundLineShownFrameByFrame() {
    QFETCH(QString, name);
    QFETCH(QString, line);
    QFETCH(int, frames);
    job::Step([&] {
        const GridCell head{job::Sound, 1, 2};
        const Snapshot before = app.Save();
        app.ClickCell(head.field, head.track, head.frame);
        for (int i = 1; i < frames; ++i)
            app.Tap(job::keys::Down, {job::keys::Shift});
        app.Tap(job::keys::Return);
        job::AnswerSoundDialog(app, name, line, frames);
        // The grid is read as the dialog and Undo leave it, before a save could repaint anything.
        const QStringList expected =
            QStringList{QString(), name} + SpreadLine(line, frames - 1) + QStringList{QString()};
        const QStringList shown = SoundFrames(head.track, head.frame - 1, frames + 2);
        if (shown != expected)
            throw job::Failure(QStringLiteral("S2 frames 2 to %1 show [%2], not [%3]")
                                   .arg(head.frame + frames + 1)
                                   .arg(shown.join(QStringLiteral("|")), expected.join(QStringLiteral("|"))));
        job::ExpectOnly(before, app.Save(), job::BlockHolds(before, head, frames, {name, line}),
                        QStringLiteral("the line written into S2 from frame 3"));

        app.Undo();
        const QStringList undone = SoundFrames(head.track, head.frame - 1, frames + 2);
        if (undone.join(QString()) != QString())
            throw job::Failure(QStringLiteral("after Undo S2 frames 2 to %1 still show [%2]")
                                   .arg(head.frame + frames + 1)
                                   .arg(undone.join(QStringLiteral("|"))));
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the line"));
    });
}

QPair<int, int> TestJobDisplay::ShownCounts() {
    // A caption, the first count, "(", the second count, ")", in a row.
    const QRect display = app.Widget(QStringLiteral("application::ImagesNumDispWidget"));
    QVector<QJsonObject> labels;
    for (const QJsonValue& value : app.Widgets(QStringLiteral("QLabel"))) {
        if (display.contains(job::Centre(value.toObject())))
            labels.append(value.toObject());
    }
    std::sort(labels.begin(), labels.end(),
              [](const QJsonObject& a, const QJsonObject& b) { return a.value("x").toInt() < b.value("x").toInt(); });
    QStringList texts;
    for (const QJsonObject& label : labels)
        texts.append(label.value("text").toString());
    bool first = false;
    bool second = false;
    const QPair<int, int> counts(texts.value(1).toInt(&first), texts.value(3).toInt(&second));
    if (texts.size() != 5 || !first || !second || texts[2] != QLatin1String("(") || texts[4] != QLatin1String(")"))
        throw job::Failure(QStringLiteral("the drawing counts read [%1]").arg(texts.join(QStringLiteral("|"))));
    return counts;
}

// Drawings, a hold over several frames, a blank and a tick typed into G, which holds the drawings
// 1 to 4 on frames 1, 13, 25 and 37 and is empty in the cut's other sheet: after each edit the
// counts under the grid, the drawings of this table and those numbered over the whole cut, both
// summed over the layers, differ from what they read at the start by what G's drawings and ticks
// add. A drawing name met again adds nothing, nor do a hold and a blank; a tick is an in-between
// drawing of its own, and the same ticked run pasted further down is one more. The paste, a delete
// of its tick and the Undo and Redo of both change the counts again.
void TestJobDisplay::drawingCountsFollowEdits() {
    job::Step([&] {
        const auto select = [&](int frame, int frames) {
            app.ClickCell(job::Action, CountedTrack, frame);
            for (int i = 1; i < frames; ++i)
                app.Tap(job::keys::Down, {job::keys::Shift});
        };
        // What each edit writes into G ("" empties a frame), and the drawings G gives the counts
        // afterwards.
        struct Edit {
            QString name;
            std::function<void()> act;
            QMap<int, QString> written;
            int drawings;
        };
        const auto typing = [&](int frame, int frames, const QString& text) {
            return std::function<void()>([&select, this, frame, frames, text] {
                select(frame, frames);
                app.Type(text);
            });
        };
        const auto tapping = [&](int frame, unsigned long key) {
            return std::function<void()>([&select, this, frame, key] {
                select(frame, 1);
                app.Tap(key);
            });
        };
        const QVector<Edit> edits = {
            {QStringLiteral("5 typed into G49"), typing(48, 1, QStringLiteral("5\n")), {{48, "5"}}, 5},
            {QStringLiteral("6 typed over G61-G64, held"), typing(60, 4, QStringLiteral("6\n")), {{60, "6"}}, 6},
            {QStringLiteral("a blank in G67"), tapping(66, job::keys::F1 + 2), {{66, "SYMBOL_NULL_CELL"}}, 6},
            {QStringLiteral("a tick in G71"), tapping(70, job::keys::F1), {{70, "SYMBOL_TICK_1"}}, 7},
            {QStringLiteral("7 typed into G73"), typing(72, 1, QStringLiteral("7\n")), {{72, "7"}}, 8},
            {QStringLiteral("2 typed into G81 again"), typing(80, 1, QStringLiteral("2\n")), {{80, "2"}}, 8},
            {QStringLiteral("G71-G73 copied and pasted on G91"),
             [&] {
                 select(70, 3);
                 app.Tap('c', {job::keys::Control});
                 select(90, 1);
                 app.Tap('v', {job::keys::Control});
             },
             {{90, "SYMBOL_TICK_1"}, {92, "7"}},
             9},
            {QStringLiteral("Delete on the pasted tick in G91"), tapping(90, job::keys::Delete), {{90, ""}}, 8},
        };
        const QPair<int, int> before = ShownCounts();
        const auto expect = [&](const QString& step, const QMap<int, QString>& layer, int drawings) {
            QStringList wanted;
            for (auto it = layer.cbegin(); it != layer.cend(); ++it) {
                if (!it.value().isEmpty())
                    wanted.append(QStringLiteral("%1=%2").arg(it.key()).arg(it.value()));
            }
            // G adds its drawings to both counts: the start's four, and now these. The counts are
            // read as the edit leaves them, before a save.
            const QPair<int, int> counts(before.first - 4 + drawings, before.second - 4 + drawings);
            const QPair<int, int> shown = ShownCounts();
            const QStringList held = CountedLayer(app.Save());
            if (held != wanted)
                throw job::Failure(QStringLiteral("after %1 G holds [%2], not [%3]")
                                       .arg(step, held.join(QStringLiteral(", ")), wanted.join(QStringLiteral(", "))));
            if (shown != counts)
                throw job::Failure(QStringLiteral("after %1 the drawing counts read %2 (%3), not %4 (%5)")
                                       .arg(step)
                                       .arg(shown.first)
                                       .arg(shown.second)
                                       .arg(counts.first)
                                       .arg(counts.second));
        };
        // G after each edit, from the start on.
        QVector<QMap<int, QString>> layers = {{{0, "1"}, {12, "2"}, {24, "3"}, {36, "4"}}};
        expect(QStringLiteral("the start"), layers.last(), 4);
        for (const Edit& edit : edits) {
            edit.act();
            QMap<int, QString> layer = layers.last();
            for (auto it = edit.written.cbegin(); it != edit.written.cend(); ++it)
                layer.insert(it.key(), it.value());
            layers.append(layer);
            expect(edit.name, layer, edit.drawings);
        }
        const int last = edits.size();
        app.Undo();
        expect(QStringLiteral("Undo of the Delete"), layers[last - 1], edits[last - 2].drawings);
        app.Undo();
        expect(QStringLiteral("Undo of the paste"), layers[last - 2], edits[last - 3].drawings);
        app.Redo();
        expect(QStringLiteral("Redo of the paste"), layers[last - 1], edits[last - 2].drawings);
    });
}

QRect TestJobDisplay::LayerColumns(int field, int track) {
    QRect columns = app.CellRect(field, track, 0);
    if (field == job::Cell)
        columns |= app.CellRect(field, track, 0, 1);
    return columns;
}

QString TestJobDisplay::HeaderName(int field, int track) {
    // The header's lower band names the layers.
    const QRect header = app.Widget(Header);
    const QRect columns = LayerColumns(field, track);
    const QRect band(columns.left(), header.center().y(), columns.width(), header.bottom() - header.center().y());
    return ShownIn(app.PaintedTexts(Header), band);
}

void TestJobDisplay::layerRenamedFromTheHeader_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("track");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    // The name the CELL layer of the same number takes with an ACTION layer's ("": it keeps its own).
    QTest::addColumn<QString>("cellName");
    QTest::newRow("ACTION C, its CELL layer in lower case")
        << 0 << int(job::Action) << 2 << QStringLiteral("KEN") << QStringLiteral("KEN") << QStringLiteral("ken");
    QTest::newRow("ACTION D, its CELL layer alike")
        << 0 << int(job::Action) << 3 << QStringLiteral("Taro") << QStringLiteral("Taro") << QStringLiteral("Taro");
    QTest::newRow("ACTION E, cut at six characters") << 0 << int(job::Action) << 4 << QStringLiteral("ABCDEFGH")
                                                     << QStringLiteral("ABCDEF") << QStringLiteral("abcdef");
    QTest::newRow("CELL B alone") << 0 << int(job::Cell) << 1 << QStringLiteral("bg") << QStringLiteral("bg")
                                  << QString();
    QTest::newRow("ACTION H of a table without CELL H")
        << 1 << int(job::Action) << 7 << QStringLiteral("H2") << QStringLiteral("H2") << QString();
}

// A double click on a layer's name in the track header opens the rename dialog; the name typed
// there and OK rename the layer, and an ACTION layer's CELL layer of the same number with it (in
// lower case when the name is all capitals). The saved project and the header show the new names;
// Undo gives both back the old ones, Redo the new ones again.
void TestJobDisplay::layerRenamedFromTheHeader() {
    QFETCH(int, table);
    QFETCH(int, field);
    QFETCH(int, track);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, cellName);
    job::Step([&] {
        app.ShowTimeTable(0, table);
        const Snapshot before = app.Save();
        const QString path = TrackNamePath(table, field, track);
        job::Allowed renamed{{{path, name}}, {}};
        if (!cellName.isEmpty())
            renamed.expected.insert(TrackNamePath(table, job::Cell, track), cellName);
        Snapshot names = before;
        for (auto it = renamed.expected.cbegin(); it != renamed.expected.cend(); ++it)
            names.leaves.insert(it.key(), it.value());
        // The layer and the one of its number in the other field, where the table has it.
        const auto expectHeader = [&](const Snapshot& shown, const QString& step) {
            for (int named : {field, field == job::Action ? int(job::Cell) : int(job::Action)}) {
                const QString saved = TrackNamePath(table, named, track);
                if (!shown.leaves.contains(saved))
                    continue;
                const QString layer = HeaderName(named, track);
                if (layer != shown.At(saved).toString())
                    throw job::Failure(QStringLiteral("after %1 the header shows %2 over %3 %4, not %5")
                                           .arg(step, layer, named == job::Action ? "ACTION" : "CELL")
                                           .arg(track + 1)
                                           .arg(shown.At(saved).toString()));
            }
        };
        expectHeader(before, QStringLiteral("the start"));

        app.DoubleClick(QPoint(LayerColumns(field, track).center().x(), app.Widget(Header).bottom() - 4));
        const QString dialog = QStringLiteral("application::LayerNameEditDialog");
        const QString title = app.WaitForWindow(dialog).value("title").toString();
        const QVector<QRect> boxes = job::BoxesIn(app, QStringLiteral("QLineEdit"), title);
        if (boxes.size() != 1)
            throw job::Failure(QStringLiteral("the rename dialog shows %1 text fields").arg(boxes.size()));
        job::TypeIntoBox(app, boxes[0], typed);
        job::ClickButton(app, title, QStringLiteral("OK"));
        app.WaitForWindowGone(dialog);
        // The header is read as each command leaves it, before a save could repaint anything.
        expectHeader(names, QStringLiteral("the rename"));
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after, renamed, QStringLiteral("the layer renamed ") + typed);

        app.Undo();
        expectHeader(before, QStringLiteral("Undo of the rename"));
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the rename"));
        app.Redo();
        expectHeader(names, QStringLiteral("Redo of the rename"));
        job::ExpectSame(after, app.Save(), QStringLiteral("Redo of the rename"));
    });
}

LUMO_TEST_MAIN(TestJobDisplay)
#include "tst_job_display.moc"
