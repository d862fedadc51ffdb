// The After Effects keyframe text a layer is copied as: exact texts for the telling cases, and a
// reader after the published keyframe-data layout that every written text must pass.

#include "clipboard_test_support.h"
#include "common/test_main.h"
#include "timetable/ae_keyframe_text.h"
#include "timetable/camera_work_info.h"
#include "timetable/time_table_header.h"

#include <QRegularExpression>

using namespace application;
using gridtest::ClipboardGrid;
using gridtest::ClipboardText;
using gridtest::FreshTable;
using gridtest::SetClipboardText;

namespace {

// Dummy frame rows ahead of the sheet in most tests here: row Head + n is sheet frame n, so row 24
// is frame 0 and row 26 is frame 2. remapKeyframes has a shorter head of its own.
constexpr int Head = 24;

// One section of keyframe data: its title and its keyframes, each the fields after the leading tab.
struct KeySection {
    // The whole title line with its inner tab kept, so a lookup has to pass "Transform\tOpacity"
    // and not one of the two words.
    QString title;
    // Column names without the empty fields that the leading and trailing tabs produce; the first
    // is "Frame", as the reader insists.
    QStringList columns;
    // Each key has as many fields as there are columns. Field 0 is the frame, the rest are the
    // values.
    QList<QStringList> keys;
};

// Reads keyframe data as After Effects lays it out: the first line, the tab-led header lines up to
// a blank line, then sections (blank line, title, column line, keyframe lines whose fields match
// the column line, all numbers) until two blank lines and "End of Keyframe Data" end the text.
// Sets *error and returns nothing at the first line that breaks the layout.
QList<KeySection> ReadKeyframeData(const QString& text, QString* error) {
    // Filled only as whole sections pass. A text that fails later gives an empty list, not the
    // sections read so far, so *error is what tells a refused text from one without sections.
    QList<KeySection> sections;
    if (!text.endsWith(QLatin1Char('\n'))) {
        *error = QStringLiteral("text not ended by a line feed");
        return {};
    }
    // The last line feed is cut off first, since split would otherwise add an empty item at the
    // end and the end marker would no longer be the last line.
    const QStringList lines = text.left(text.size() - 1).split(QLatin1Char('\n'));
    // Turns the 0-based index into a line number. value() gives an empty string past the end, so a
    // text that stops too early can be reported through the same path.
    auto fail = [&](int line, const QString& why) {
        *error = QStringLiteral("line %1: %2 (%3)").arg(line + 1).arg(why, lines.value(line));
        return QList<KeySection>();
    };
    // The whole field has to match: "-15", "0.0416667" and "1e-05" pass, while "inf", "0,0416667",
    // "+1", ".5" and "007" do not. An exponent needs its sign.
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?(e[-+][0-9]+)?$"));
    if (lines.value(0) != QLatin1String("Adobe After Effects 8.0 Keyframe Data"))
        return fail(0, QStringLiteral("first line"));
    if (!lines.value(1).isEmpty())
        return fail(1, QStringLiteral("blank line expected"));
    // i is the index of the line to be read next and is shared by everything below; the header
    // starts after the first line and the blank one.
    int i = 2;
    QStringList headerNames;
    for (; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
        // "\tSource Width\t640" splits into an empty field, the name and the value, hence exactly
        // three fields. Unlike keyframe lines, header lines have no trailing tab.
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        if (fields.size() != 3 || !fields.at(0).isEmpty() || !number.match(fields.at(2)).hasMatch())
            return fail(i, QStringLiteral("header line"));
        headerNames.append(fields.at(1));
    }
    // Names, their count and their order have to agree. The header's values are only checked to be
    // numbers here; remapExactText pins their amounts.
    if (headerNames != QStringList{"Units Per Second", "Source Width", "Source Height", "Source Pixel Aspect Ratio",
                                   "Comp Pixel Aspect Ratio"})
        return fail(i, QStringLiteral("header names"));
    // At a blank line: either a section follows or the end (blank, blank, end marker).
    while (i < lines.size()) {
        // On each pass i stands on the blank line that ended the header or the section before it,
        // because both inner loops stop there or at the end of the text.
        if (!lines.at(i).isEmpty())
            return fail(i, QStringLiteral("blank line expected"));
        // The marker has to be the very last line, so nothing may follow it. The index test comes
        // first and keeps the two at() calls within the list. The end may also come right after
        // the header, which gives no sections and no error; tests therefore compare the section
        // count too.
        if (i + 2 == lines.size() - 1 && lines.at(i + 1).isEmpty() &&
            lines.at(i + 2) == QLatin1String("End of Keyframe Data"))
            return sections;
        ++i;
        // A title needs a line after it, which makes the column line's at() below valid. A second
        // blank line without the end marker also lands here, which is how a damaged marker is
        // refused.
        if (i + 1 >= lines.size() || lines.at(i).isEmpty() || lines.at(i).startsWith(QLatin1Char('\t')))
            return fail(i, QStringLiteral("section title"));
        KeySection section;
        section.title = lines.at(i++);
        // "\tFrame\tseconds\t" splits into four fields, the outer two empty. The size test runs
        // first, so first(), last() and at(1) have something to read.
        QStringList columnFields = lines.at(i).split(QLatin1Char('\t'));
        if (columnFields.size() < 3 || !columnFields.first().isEmpty() || !columnFields.last().isEmpty() ||
            columnFields.at(1) != QLatin1String("Frame"))
            return fail(i, QStringLiteral("column line"));
        // Drops the two empty outer fields: four split fields leave "Frame" and "seconds".
        section.columns = columnFields.mid(1, columnFields.size() - 2);
        // Starts by stepping over the column line and stops on the blank line that the outer loop
        // expects next.
        for (++i; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
            const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
            // The count includes the empty outer fields. Under "\tFrame\tseconds\t" a line needs
            // four, so both "\t1\t" and "\t1\t0.0416667" are refused with three.
            if (fields.size() != columnFields.size() || !fields.first().isEmpty() || !fields.last().isEmpty())
                return fail(i, QStringLiteral("keyframe line fields"));
            const QStringList values = fields.mid(1, fields.size() - 2);
            for (const QString& value : values) {
                if (!number.match(value).hasMatch())
                    return fail(i, QStringLiteral("number"));
            }
            section.keys.append(values);
        }
        sections.append(section);
    }
    // Reached when the lines run out before the end marker was seen.
    return fail(i, QStringLiteral("no end of keyframe data"));
}

// The keyframes of one section as "frame:v1/v2..." separated by spaces.
QString Keys(const QList<KeySection>& sections, const QString& title) {
    // The first section with the title is used. A section without keyframes gives an empty string
    // and a missing one "<no section>", so an expected "" also proves that the section was
    // written.
    for (const KeySection& section : sections) {
        if (section.title != title)
            continue;
        QStringList items;
        // The key 3, 50, 50, 100 becomes "3:50/50/100".
        for (const QStringList& key : section.keys)
            items.append(key.first() + QLatin1Char(':') + key.mid(1).join(QLatin1Char('/')));
        return items.join(QLatin1Char(' '));
    }
    return QStringLiteral("<no section>");
}

// Logs the reader's message, which names the line at fault. The list is empty then, so the
// callers' comparisons of the section count or of Keys fail.
QList<KeySection> ReadOrFail(const QString& text) {
    QString error;
    const QList<KeySection> sections = ReadKeyframeData(text, &error);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return sections;
}

// "frame:value" items over the list, empty elsewhere; "%X" the null cell, "%|" the hyphen.
QStringList FrameList(int rows, const QString& spec) {
    QStringList items;
    for (int row = 0; row < rows; ++row)
        items.append(QString());
    // Row numbers in the spec have to be below rows, as they index the list directly. With 4 rows,
    // "0:1 1:2 3:%X" gives 1, 2, an empty item and the null cell.
    const QMap<int, QString> cells = gridtest::ParseCells(spec);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        items[it.key()] = it.value();
    return items;
}

} // namespace

// Checks the copy from the inside out: first the reader itself, then the held frame list, the
// remap and camera texts made from plain values, the text of a document column, and at last the
// track header's copy through view and clipboard. Qt Test runs initTestCase once before the rest
// and runs a test once for each row its _data slot adds.
class TestAeKeyframeText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readerRefusesBrokenText_data();
    void readerRefusesBrokenText();
    void heldFrameList_data();
    void heldFrameList();
    void remapExactText();
    void remapKeyframes_data();
    void remapKeyframes();
    void cameraKeyframes_data();
    void cameraKeyframes();
    void cameraOnlyFromCameraWorks();
    void headerCopiesLayer_data();
    void headerCopiesLayer();
    void cameraKeysOnlyFromGivenValues_data();
    void cameraKeysOnlyFromGivenValues();
};

void TestAeKeyframeText::initTestCase() {
    // The two dpi settings and the two offsets, 19 and 224, place the camera in
    // cameraKeysOnlyFromGivenValues. Changing them changes the positions and anchors expected
    // there; the other camera tests pass their own AeCameraSettings.
    gridtest::InitPreferences(QStringLiteral("AeKeyframeTextTest"), gridtest::GridShortcuts(),
                              {{QStringLiteral("AppWorkingDpi"), {200, QMetaType::Int, true}},
                               {QStringLiteral("AppAfterEffectsDpi"), {200, QMetaType::Int, true}},
                               {QStringLiteral("AppDiffBetweenClipAndAeLeftSidePixel"), {19, QMetaType::Int, true}},
                               {QStringLiteral("AppDiffBetweenClipAndAeTopSidePixel"), {224, QMetaType::Int, true}},
                               {QStringLiteral("AppAutosaveInterval"), {1000000, QMetaType::Int, true}},
                               {QStringLiteral("AppIsAutoComplete"), {false, QMetaType::Bool, true}},
                               {QStringLiteral("AppIsEnterToConfirmSpecificSymbol"), {false, QMetaType::Bool, true}}});
    gridtest::InitTypingTexts();
}

// The reader is the check on everything else here: it must refuse what After Effects refuses.
void TestAeKeyframeText::readerRefusesBrokenText_data() {
    // Each row replaces one piece of a text the reader accepts. "\t1\t0.0416667\t" is the Time
    // Remap key of frame 1, where drawing 2 stands: (2 - 1) / 24 seconds.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("inf as a number") << "\t1\t0.0416667\t"
                                     << "\t1\tinf\t";
    QTest::newRow("comma decimal") << "\t1\t0.0416667\t"
                                   << "\t1\t0,0416667\t";
    QTest::newRow("missing field") << "\t1\t0.0416667\t"
                                   << "\t1\t";
    QTest::newRow("no trailing tab") << "\t1\t0.0416667\t"
                                     << "\t1\t0.0416667";
    QTest::newRow("first line") << "Adobe After Effects 8.0"
                                << "Adobe After Effects 9.0";
    QTest::newRow("end marker") << "End of Keyframe Data"
                                << "End of Keyframe";
}

void TestAeKeyframeText::readerRefusesBrokenText() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    const QString good = AeRemapKeyframeText(FrameList(4, "0:1 1:2 3:%X"), 0, 4);
    QString error;
    // The unbroken text has to pass first, or a refusal further down would prove nothing about the
    // replacement.
    ReadKeyframeData(good, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString broken = good;
    broken.replace(from, to);
    // Guards against a row whose "from" no longer occurs in the written text; replace() would then
    // change nothing.
    QVERIFY(broken != good);
    // The same error string can serve again because it was just found empty and the reader writes
    // to it only when it refuses a text.
    ReadKeyframeData(broken, &error);
    QVERIFY(!error.isEmpty());
}

// Rows left out of "expected" have to be empty in the result. In the first case rows 4 and 5 are,
// since a null cell ends the hold and is not held itself.
void TestAeKeyframeText::heldFrameList_data() {
    QTest::addColumn<int>("head");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("expected");
    // Six rows; the first sheet frame is row `head`.
    QTest::newRow("hold until null cell") << 0 << "0:1 3:%X"
                                          << "0:1 1:%| 2:%| 3:%X";
    // Only the first sheet frame, row 2, is turned into a null cell. Row 3 stays empty, and so do
    // the dummy rows 0 and 1.
    QTest::newRow("empty first frame becomes null") << 2 << "4:3"
                                                    << "2:%X 4:3 5:%|";
    // Drawing 5 is held from row 0, and row 2 gets the drawing itself instead of a hyphen, so that
    // the sheet's first frame says what it shows.
    QTest::newRow("first frame takes the drawing above") << 2 << "0:5"
                                                         << "0:5 1:%| 2:5 3:%| 4:%| 5:%|";
    QTest::newRow("first frame takes the null above") << 2 << "0:5 1:%X"
                                                      << "0:5 1:%X 2:%X";
    QTest::newRow("empty before any drawing stays") << 3 << "3:2"
                                                    << "3:2 4:%| 5:%|";
    // Row 1 after the tick stays empty; hyphens begin only after drawing 4.
    QTest::newRow("tick does not start a hold") << 0 << "0:%1 2:4"
                                                << "0:%1 2:4 3:%| 4:%| 5:%|";
}

void TestAeKeyframeText::heldFrameList() {
    QFETCH(int, head);
    QFETCH(QString, items);
    QFETCH(QString, expected);
    const QStringList result = AeHeldFrameList(FrameList(6, items), head);
    QStringList shown;
    for (int row = 0; row < result.size(); ++row) {
        QString value = result.at(row);
        // Empty rows are left out and the tokens go back to the short forms of the spec, so that
        // result and expectation are spelled alike.
        if (value.isEmpty())
            continue;
        if (value == vask::NullCellToken)
            value = QStringLiteral("%X");
        else if (value == vask::HyphenToken)
            value = QStringLiteral("%|");
        else if (value == vask::Tick1Token)
            value = QStringLiteral("%1");
        shown.append(QString::number(row) + QLatin1Char(':') + value);
    }
    QCOMPARE(shown.join(QLatin1Char(' ')), expected);
}

// A CELL layer with 24 head dummy frames: drawing 1, nothing, drawing 2, a null cell.
void TestAeKeyframeText::remapExactText() {
    // Rows 24, 26 and 27 are sheet frames 0, 2 and 3. Drawing 1 gives second 0 and drawing 2 gives
    // 1 / 24 = 0.0416667. The held frame 1 gets no key, and the null cell at frame 3 gets only an
    // opacity key of 0.
    const QStringList list = AeHeldFrameList(FrameList(Head + 6, "24:1 26:2 27:%X"), Head);
    const QString expected = QStringLiteral("Adobe After Effects 8.0 Keyframe Data\n"
                                            "\n"
                                            "\tUnits Per Second\t24\n"
                                            "\tSource Width\t640\n"
                                            "\tSource Height\t480\n"
                                            "\tSource Pixel Aspect Ratio\t1\n"
                                            "\tComp Pixel Aspect Ratio\t1\n"
                                            "\n"
                                            "Time Remap\n"
                                            "\tFrame\tseconds\t\n"
                                            "\t0\t0\t\n"
                                            "\t2\t0.0416667\t\n"
                                            "\n"
                                            "Transform\tOpacity\n"
                                            "\tFrame\tpercent\t\n"
                                            "\t0\t100\t\n"
                                            "\t3\t0\t\n"
                                            "\n"
                                            "\n"
                                            "End of Keyframe Data\n");
    QCOMPARE(AeRemapKeyframeText(list, Head, 6), expected);
}

void TestAeKeyframeText::remapKeyframes_data() {
    // Items are given by row and keys by sheet frame, which is the row less 2. Drawing n stands at
    // (n - 1) / 24 seconds: the 3 at row 4 gives "2:0.0833333".
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("remap");
    QTest::addColumn<QString>("opacity");
    // Rows from the first sheet frame (head 2, eight sheet frames).
    QTest::newRow("empty first frame") << "4:3"
                                       << "0:0 2:0.0833333"
                                       << "0:0 2:100";
    // Drawing 7 begins in the dummy rows and is carried to frame 0: 6 / 24 = 0.25.
    QTest::newRow("held in from the dummy frames") << "0:7"
                                                   << "0:0.25"
                                                   << "0:100";
    QTest::newRow("drawing 25 is one second") << "2:25"
                                              << "0:1"
                                              << "0:100";
    QTest::newRow("drawing 13 is half a second") << "2:13"
                                                 << "0:0.5"
                                                 << "0:100";
    // Frame 0 is hidden already, so the second null cell at frame 2 changes nothing and gets no
    // key. Drawing 2 at row 5 shows the layer again at frame 3.
    QTest::newRow("null again while hidden adds nothing") << "2:%X 4:%X 5:2"
                                                          << "0:0 3:0.0416667"
                                                          << "0:0 3:100";
    // Drawing 0 follows the same formula: (0 - 1) / 24 = -0.0416667.
    QTest::newRow("not a number reads as drawing 0") << "2:A"
                                                     << "0:-0.0416667"
                                                     << "0:100";
    // Row 12 is frame 10, beyond the eight frames asked for.
    QTest::newRow("frames past the duration ignored") << "2:1 12:5"
                                                      << "0:0"
                                                      << "0:100";
}

void TestAeKeyframeText::remapKeyframes() {
    QFETCH(QString, items);
    QFETCH(QString, remap);
    QFETCH(QString, opacity);
    constexpr int head = 2;
    // The list runs four rows past the last sheet frame, so that the case with an item beyond the
    // duration has a row to put it in.
    const QStringList list = AeHeldFrameList(FrameList(head + 12, items), head);
    const QList<KeySection> sections = ReadOrFail(AeRemapKeyframeText(list, head, 8));
    QCOMPARE(sections.size(), 2);
    QCOMPARE(Keys(sections, "Time Remap"), remap);
    QCOMPARE(Keys(sections, "Transform\tOpacity"), opacity);
}

void TestAeKeyframeText::cameraKeyframes_data() {
    // Settings are the working dpi, the After Effects dpi and the left and top offsets. Values are
    // x, y, scale in percent, rotation, and the anchor's x and y.
    QTest::addColumn<QList<int>>("settings");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QString>("anchor");
    // x 100 and y -50 count against the base point 2300/1400: 2300 - 100 = 2200 and 1400 + 50 =
    // 1450. Scale is inverted, 100 * 100 / 200 = 50, and rotation and anchor change sign.
    QTest::newRow("200 dpi, no offsets") << QList<int>{200, 200, 0, 0} << QList<double>{100, -50, 200, 15, 10, 20}
                                         << "3:50/50/100"
                                         << "3:2200/1450/0"
                                         << "3:-15"
                                         << "3:-10/-20/0";
    // Offsets are added first, then all is multiplied by 400 / 200 = 2: (2300 - 100 + 19) * 2 =
    // 4438 and (1400 + 50 + 224) * 2 = 3348. The anchor is (19 - 10) * 2 = 18 and (224 - 20) * 2 =
    // 408. Scale and rotation do not depend on dpi.
    QTest::newRow("400 to 200 dpi with offsets")
        << QList<int>{400, 200, 19, 224} << QList<double>{100, -50, 200, 15, 10, 20} << "3:50/50/100"
        << "3:4438/3348/0"
        << "3:-15"
        << "3:18/408/0";
    // 2300 - 0.04 = 2299.96 rounds to 2300, -14.96 to -15 and 10000 / 300 to 33.3. A decimal of 0
    // is not written.
    QTest::newRow("rounded to one decimal")
        << QList<int>{200, 200, 0, 0} << QList<double>{0.04, 0, 300, 14.96, 0, 0} << "3:33.3/33.3/100"
        << "3:2300/1400/0"
        << "3:-15"
        << "3:0/0/0";
    // Only the scale key is dropped, as 10000 / 0 has no finite result; the frame keeps its other
    // three keys.
    QTest::newRow("scale 0 gets no scale key") << QList<int>{200, 200, 0, 0} << QList<double>{0, 0, 0, 0, 0, 0} << ""
                                               << "3:2300/1400/0"
                                               << "3:0"
                                               << "3:0/0/0";
}

void TestAeKeyframeText::cameraKeyframes() {
    QFETCH(QList<int>, settings);
    QFETCH(QList<double>, values);
    QFETCH(QString, scale);
    QFETCH(QString, position);
    QFETCH(QString, rotation);
    QFETCH(QString, anchor);
    AeCameraKey key;
    // Any frame would do; 3 is the "3:" that each expected key starts with.
    key.frame = 3;
    for (int i = 0; i < 6; ++i)
        key.values[i] = values.at(i);
    const QString text =
        AeCameraKeyframeText({key}, AeCameraSettings{settings.at(0), settings.at(1), settings.at(2), settings.at(3)});
    QVERIFY(!text.contains(QLatin1String("inf")));
    const QList<KeySection> sections = ReadOrFail(text);
    // All four sections are written even when one has no key, as the case with scale 0 shows.
    QCOMPARE(sections.size(), 4);
    QCOMPARE(Keys(sections, "Transform\tScale"), scale);
    QCOMPARE(Keys(sections, "Transform\tPosition"), position);
    QCOMPARE(Keys(sections, "Transform\tRotation"), rotation);
    QCOMPARE(Keys(sections, "Transform\tAnchor Point"), anchor);
}

// A CAMERA layer with a text instruction and a camera work whose scale is 0 on one frame: only the
// work's frames give keys, and no scale key divides by 0.
void TestAeKeyframeText::cameraOnlyFromCameraWorks() {
    FreshTable table(2, Head, Head);
    vask::LumoDocument& document = table.Document();
    const int column = table.Column(vask::CameraFieldId);
    // Value 0 of a cell holds the head or hyphen and the coordinates follow from value 1, hence i
    // + 1. Frames are sheet frames, moved down past the dummy rows.
    auto put = [&](int frame, const QString& head, int id, const QStringList& values) {
        document.SetCellValueAtColumn(column, Head + frame, 0, 0, head, id, 0);
        for (int i = 0; i < values.size(); ++i)
            document.SetCellValueAtColumn(column, Head + frame, 0, i + 1, values.at(i), id, 0);
    };
    // Instruction and camera work share the column and differ by their id, which is what keeps
    // frames 0 and 1 out of the keys.
    put(0, QStringLiteral("zoom in"), CameraInstructionCellId, {});
    put(1, vask::HyphenToken, CameraInstructionCellId, {});
    put(4, QStringLiteral("3"), CameraWorkCellId, {"0.0", "0.0", "100.0", "0.0", "0.0", "0.0"});
    // A hyphen frame of a camera work carries coordinates of its own and gives its own key. With
    // scale 0 it appears under position and rotation but not under scale.
    put(5, vask::HyphenToken, CameraWorkCellId, {"0.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
    const QString text = AeKeyframeTextOfColumn(document, column, Head, AeCameraSettings{200, 200, 0, 0});
    QVERIFY(!text.contains(QLatin1String("inf")));
    const QList<KeySection> sections = ReadOrFail(text);
    QCOMPARE(sections.size(), 4);
    QCOMPARE(Keys(sections, "Transform\tScale"), QStringLiteral("4:100/100/100"));
    QCOMPARE(Keys(sections, "Transform\tPosition"), QStringLiteral("4:2300/1400/0 5:2300/1400/0"));
    QCOMPARE(Keys(sections, "Transform\tRotation"), QStringLiteral("4:0 5:0"));
}

// The track header's copy through the real view: the column selected, the text on the clipboard
// and the flash shown, or for fields without keyframes neither. A drawing begun in the head dummy
// frames is what the first frame shows, in either field.
void TestAeKeyframeText::headerCopiesLayer_data() {
    // Cells are given by row and keys by sheet frame, 24 less. An empty remap marks a layer that
    // must not be copied at all.
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("trackName");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("remap");
    QTest::addColumn<QString>("opacity");
    QTest::newRow("CELL layer") << int(vask::CellFieldId) << ""
                                << "24:1 26:2 27:%X"
                                << "0:0 2:0.0416667"
                                << "0:100 3:0";
    QTest::newRow("ACTION drawing layer") << int(vask::ActionFieldId) << "A"
                                          << "24:1 26:2"
                                          << "0:0 2:0.0416667"
                                          << "0:100";
    // Row 22 lies in the dummy frames, and its drawing 3 still shows at frame 0: 2 / 24 =
    // 0.0833333. Row 29 is frame 5 with drawing 4: 3 / 24 = 0.125.
    QTest::newRow("ACTION drawing begun in the dummy frames") << int(vask::ActionFieldId) << "A"
                                                              << "22:3 29:4"
                                                              << "0:0.0833333 5:0.125"
                                                              << "0:100";
    QTest::newRow("CELL drawing begun in the dummy frames") << int(vask::CellFieldId) << ""
                                                            << "22:3 29:4"
                                                            << "0:0.0833333 5:0.125"
                                                            << "0:100";
    // The null cell at row 22 ends drawing 3, so frame 0 starts hidden, with opacity 0, until
    // drawing 4 at frame 5.
    QTest::newRow("ACTION null cell after a dummy drawing") << int(vask::ActionFieldId) << "A"
                                                            << "20:3 22:%X 29:4"
                                                            << "0:0 5:0.125"
                                                            << "0:0 5:100";
    // The tick ends the hold of drawing 3 as well, but frame 0 does not become a null cell:
    // neither section has a key before frame 5.
    QTest::newRow("ACTION tick after a dummy drawing") << int(vask::ActionFieldId) << "A"
                                                       << "20:3 22:%1 29:4"
                                                       << "5:0.125"
                                                       << "5:100";
    // Same field as the layers named "A"; the track name alone makes this one a layer without
    // keyframes.
    QTest::newRow("ACTION acting notes") << int(vask::ActionFieldId) << "ACT"
                                         << "24:1"
                                         << ""
                                         << "";
    QTest::newRow("SOUND") << int(vask::SoundFieldId) << ""
                           << "24:hello"
                           << ""
                           << "";
}

void TestAeKeyframeText::headerCopiesLayer() {
    QFETCH(int, fieldId);
    QFETCH(QString, trackName);
    QFETCH(QString, cells);
    QFETCH(QString, remap);
    QFETCH(QString, opacity);
    ClipboardGrid grid(2);
    const int column = grid.Column(fieldId);
    // Set before the signal is sent, because for ACTION the name decides whether the layer is
    // copied.
    if (!trackName.isEmpty())
        grid.Document().SetTrackName(fieldId, 0, trackName);
    grid.Fill(column, cells);
    grid.view->ReloadTimeTable();
    // A known text, so that a copy which writes nothing can be told from one that does.
    SetClipboardText(QStringLiteral("untouched"));
    auto* header = qobject_cast<TimeTableHeader*>(grid.view->horizontalHeader());
    QVERIFY(header != nullptr);
    // Sends the header's signal directly in place of the user's choice, so the view's own handling
    // of it is what gets tested.
    emit header->SetConvertedAeCopyDataToClipboardSignal(column);
    // Every frame of the layer is selected, the hidden head dummy frames too.
    const QItemSelectionModel* selection = grid.view->selectionModel();
    QVERIFY(selection->isSelected(grid.view->CellIndex(column, 0)));
    QVERIFY(selection->isSelected(grid.view->CellIndex(column, grid.Document().RowCount() - 1)));
    QVERIFY(!selection->isSelected(grid.view->CellIndex(column + 1, 30)));
    const QString flash = QStringLiteral("After Effects key copied.");
    // Pending events run first, so that a late write to the clipboard or a late flash would still
    // be caught.
    if (remap.isEmpty()) {
        QCoreApplication::processEvents();
        QCOMPARE(ClipboardText(), QStringLiteral("untouched"));
        QVERIFY(!grid.ShowsFlash(flash));
        return;
    }
    const QList<KeySection> sections = ReadOrFail(ClipboardText());
    QCOMPARE(Keys(sections, "Time Remap"), remap);
    QCOMPARE(Keys(sections, "Transform\tOpacity"), opacity);
    QVERIFY(grid.ShowsFlash(flash));
}

// Camera marks as an exchange file brings them, copied by the track header: a mark without
// coordinates writes no key in any section, and a mark writes each section whose values it holds
// (a position or an anchor needs both of its values). The camera is placed by the settings above.
void TestAeKeyframeText::cameraKeysOnlyFromGivenValues_data() {
    // Values are given in the order x, y, scale, rotation, anchor x, anchor y. An empty string, or
    // a list that ends early, means the value is not given.
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("no values") << QStringList{} << ""
                               << ""
                               << ""
                               << "";
    // With the offsets 19 and 224 and equal dpi: 2300 - 100 + 19 = 2219, 1400 + 50 + 224 = 1674,
    // and the anchor is 19 - 10 = 9 and 224 - 20 = 204.
    QTest::newRow("all six") << QStringList{"100", "-50", "200", "15", "10", "20"} << "3:50/50/100"
                             << "3:2219/1674/0"
                             << "3:-15"
                             << "3:9/204/0";
    // Tells "0" from a missing value: all four sections get a key, and the anchor shows the bare
    // offsets 19/224.
    QTest::newRow("zeros are values") << QStringList{"0", "0", "100", "0", "0", "0"} << "3:100/100/100"
                                      << "3:2319/1624/0"
                                      << "3:0"
                                      << "3:19/224/0";
    QTest::newRow("position only") << QStringList{"-100", "50"} << ""
                                   << "3:2419/1574/0"
                                   << ""
                                   << "";
    QTest::newRow("x without y") << QStringList{"-100"} << ""
                                 << ""
                                 << ""
                                 << "";
    // The empty x and y suppress the position only. Scale 50 gives 10000 / 50 = 200, and rotation
    // -30 becomes 30.
    QTest::newRow("scale and rotation") << QStringList{"", "", "50", "-30"} << "3:200/200/100"
                                        << ""
                                        << "3:30"
                                        << "";
    QTest::newRow("anchor only") << QStringList{"", "", "", "", "10", "20"} << ""
                                 << ""
                                 << ""
                                 << "3:9/204/0";
}

void TestAeKeyframeText::cameraKeysOnlyFromGivenValues() {
    QFETCH(QStringList, values);
    QFETCH(QString, scale);
    QFETCH(QString, position);
    QFETCH(QString, rotation);
    QFETCH(QString, anchor);
    ClipboardGrid grid(2);
    const int column = grid.Column(vask::CameraFieldId);
    vask::LumoDocument& document = grid.Document();
    // PAN, with the values given, then a still FI without any.
    document.SetCellValueAtColumn(column, Head + 3, 0, 0, QStringLiteral("12"), CameraWorkCellId, 0);
    for (int i = 0; i < values.size(); ++i)
        document.SetCellValueAtColumn(column, Head + 3, 0, i + 1, values.at(i), CameraWorkCellId, 0);
    // No row expects a key at frame 10, so each of them also checks that this mark without
    // coordinates adds nothing.
    document.SetCellValueAtColumn(column, Head + 10, 0, 0, QStringLiteral("0"), CameraWorkCellId, 0);
    grid.view->ReloadTimeTable();
    SetClipboardText(QStringLiteral("untouched"));
    auto* header = qobject_cast<TimeTableHeader*>(grid.view->horizontalHeader());
    QVERIFY(header != nullptr);
    emit header->SetConvertedAeCopyDataToClipboardSignal(column);
    // Had nothing been copied, the reader would refuse "untouched" for its missing line feed, and
    // the section count would fail.
    const QList<KeySection> sections = ReadOrFail(ClipboardText());
    QCOMPARE(sections.size(), 4);
    QCOMPARE(Keys(sections, "Transform\tScale"), scale);
    QCOMPARE(Keys(sections, "Transform\tPosition"), position);
    QCOMPARE(Keys(sections, "Transform\tRotation"), rotation);
    QCOMPARE(Keys(sections, "Transform\tAnchor Point"), anchor);
}

// The moc file is included after this because the Q_OBJECT class is defined in this source file
// and not in a header.
LUMO_TEST_MAIN(TestAeKeyframeText)
#include "tst_ae_keyframe_text.moc"
