/*
 * Works out what a project's leaves should be after an edit to the grid, and drives the program's
 * menus and dialogs to make such edits. A project is a Snapshot, a sorted map from leaf path to
 * JSON value, and the path builders here give the keys that everything else reads, expects or
 * rewrites. One group of functions fills an Allowed with the leaves an edit may change, and
 * another builds a whole new Snapshot with frames or tracks moved, leaving its input untouched.
 * The rest goes through Program: it finds widgets by class, window title and position, clicks or
 * types, and waits for the window or menu to come or go before the next step. What cannot be found
 * on screen is thrown as a Failure.
 */
#include "job_cells.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace job {

namespace {

// The path from a frame's own key on: "frame=12/data/0/values/0" -> 12 and "/data/0/values/0"; a
// second sub-column's frame of a number the first has too ("frame=12#2") keeps its mark in the rest.
bool SplitFrame(const QString& path, const QString& track, int* frame, QString* rest) {
    const QString prefix = track + QStringLiteral("/frames/frame=");
    if (!path.startsWith(prefix))
        return false;
    int end = prefix.size();
    // A minus sign counts only as the first character, so "-3/data" gives -3 while "3-4" stops
    // after the 3.
    while (end < path.size() && (path.at(end).isDigit() || (end == prefix.size() && path.at(end) == QLatin1Char('-'))))
        ++end;
    bool number = false;
    *frame = path.mid(prefix.size(), end - prefix.size()).toInt(&number);
    *rest = path.mid(end);
    // False when no digits follow the prefix, since toInt fails on an empty text. The caller then
    // treats the leaf as one that belongs to no frame.
    return number;
}

QString FieldPath(int sheet, int table, int field) {
    return TablePath(sheet, table) + QStringLiteral("/fields/fieldId=%1").arg(field);
}

QString EntryPath(const GridCell& cell) {
    return FramePath(cell) + QStringLiteral("/data/0");
}

} // namespace

QString TrackPath(int sheet, int table, int field, int track) {
    return FieldPath(sheet, table, field) + QStringLiteral("/tracks/trackNo=%1").arg(track);
}

QString FramePath(const GridCell& cell) {
    return TrackPath(cell.sheet, cell.table, cell.field, cell.track) +
           QStringLiteral("/frames/frame=%1").arg(cell.frame);
}

// Numbers are shown from 1 though the cell counts from 0: track 0, frame 11 of the Action field is
// "A12", and the same cell of the Sound field is "S1 frame 12".
QString Name(const GridCell& cell) {
    if (cell.field == Action)
        return QString(QChar('A' + cell.track)) + QString::number(cell.frame + 1);
    const char* field = cell.field == Sound ? "S" : cell.field == Camera ? "CAMERA " : "CELL ";
    return QStringLiteral("%1%2 frame %3").arg(QLatin1String(field)).arg(cell.track + 1).arg(cell.frame + 1);
}

QString Value(const Snapshot& snapshot, const GridCell& cell, int index) {
    return snapshot.At(EntryPath(cell) + QStringLiteral("/values/%1").arg(index)).toString();
}

// Leaves are sorted by path, so all those below one entry stand together and the first key not
// less than "entry/" settles whether there are any. The closing slash keeps out longer names that
// merely begin like the entry.
bool Filled(const Snapshot& snapshot, const GridCell& cell) {
    const QString entry = EntryPath(cell) + QLatin1Char('/');
    auto it = snapshot.leaves.lowerBound(entry);
    return it != snapshot.leaves.end() && it.key().startsWith(entry);
}

// Expects the entry to hold exactly these values, whatever it held before. The id and font colour
// are expected too, even where the entry did not exist.
void Holds(Allowed& allowed, const Snapshot& before, const GridCell& cell, const QStringList& values, int id) {
    const QString entry = EntryPath(cell);
    const QString valuesPath = entry + QStringLiteral("/values/");
    // The old values go in first as Undefined, the mark for a leaf that is to be gone, and the new
    // ones then overwrite them. With three old values and one new, values/0 gets the new text
    // while values/1 and values/2 stay Undefined. In the other order the new values would be wiped
    // out.
    for (auto it = before.leaves.lowerBound(valuesPath); it != before.leaves.end() && it.key().startsWith(valuesPath);
         ++it)
        allowed.expected.insert(it.key(), QJsonValue(QJsonValue::Undefined));
    for (int i = 0; i < values.size(); ++i)
        allowed.expected.insert(valuesPath + QString::number(i), values[i]);
    allowed.expected.insert(entry + QStringLiteral("/id"), id);
    allowed.expected.insert(entry + QStringLiteral("/fontColorId"), 0);
}

// Expects every leaf of the entry to go except its memo, attention and cellReplace leaves, which
// are left out of the expectations. A cell with no leaves before adds nothing.
void Emptied(Allowed& allowed, const Snapshot& before, const GridCell& cell) {
    const QString entry = EntryPath(cell) + QLatin1Char('/');
    bool marked = false;
    for (auto it = before.leaves.lowerBound(entry); it != before.leaves.end() && it.key().startsWith(entry); ++it) {
        const QString key = it.key().mid(entry.size());
        if (key.startsWith(QLatin1String("memo/")) || key == QLatin1String("attention") ||
            key == QLatin1String("cellReplace"))
            marked = true;
        else
            allowed.expected.insert(it.key(), QJsonValue(QJsonValue::Undefined));
    }
    // An entry kept for its memo or marks says its id, and no values.
    if (marked)
        allowed.expected.insert(entry + QStringLiteral("id"), 0);
}

void HoldsOrEmptied(Allowed& allowed, const Snapshot& before, const GridCell& cell, const QString& value) {
    if (value.isEmpty())
        Emptied(allowed, before, cell);
    else
        Holds(allowed, before, cell, {value});
}

Allowed EmptiedRun(const Snapshot& before, const GridCell& first, int frames) {
    Allowed allowed;
    for (int i = 0; i < frames; ++i) {
        GridCell cell = first;
        cell.frame += i;
        Emptied(allowed, before, cell);
    }
    return allowed;
}

// The first frame takes the given values and each later one takes SYMBOL_HYPHEN, followed by its
// own extra values if there are any. The list of extras starts at the second frame, so frame i
// reads continued[i - 1], and a list shorter than the block leaves the remaining frames with the
// hyphen alone.
Allowed BlockHolds(const Snapshot& before, const GridCell& head, int frames, const QStringList& values,
                   const QVector<QStringList>& continued, int id) {
    Allowed allowed;
    for (int i = 0; i < frames; ++i) {
        GridCell cell = head;
        cell.frame += i;
        QStringList written = i == 0 ? values : QStringList{QStringLiteral("SYMBOL_HYPHEN")};
        if (i > 0 && i - 1 < continued.size())
            written += continued[i - 1];
        Holds(allowed, before, cell, written, id);
    }
    return allowed;
}

Allowed CameraWorkHolds(const Snapshot& before, const GridCell& head, int frames, const QString& code, double startX,
                        double endX, const QStringList& rest) {
    QVector<QStringList> continued;
    for (int i = 1; i < frames; ++i) {
        // Steps evenly so that the last frame lands on endX: 4 frames from 0 to 10 give 0.0, 3.3,
        // 6.7 and 10.0. A single frame never enters the loop, so the division by frames - 1 cannot
        // be by zero.
        const double x = startX + (endX - startX) * i / (frames - 1);
        // Rounding before the text is made sends halves away from zero, so 0.25 becomes "0.3"
        // rather than depending on how the formatter treats a tie.
        continued.append(QStringList{QString::number(std::round(x * 10) / 10, 'f', 1)} + rest);
    }
    return BlockHolds(before, head, frames, QStringList{code, QString::number(startX, 'f', 1)} + rest, continued);
}

// Gives the last frame of the block, counted in the same way as head.frame. The head's own value
// is not looked at, and a head with no hyphen after it is its own end.
int BlockEnd(const Snapshot& snapshot, const GridCell& head) {
    GridCell next = head;
    ++next.frame;
    while (Value(snapshot, next) == QLatin1String("SYMBOL_HYPHEN"))
        ++next.frame;
    return next.frame - 1;
}

QStringList EntryValues(const Snapshot& snapshot, const GridCell& cell) {
    QStringList values;
    // Indices are tried from 0 until one is missing, so a value that stands after a gap would not
    // be listed.
    for (int i = 0; snapshot.leaves.contains(FramePath(cell) + QStringLiteral("/data/0/values/%1").arg(i)); ++i)
        values.append(Value(snapshot, cell, i));
    return values;
}

// Lists the copied cells as "track@frame=value", for example "0@3=5", in the order the data has
// them. Only the first value of a frame's first data entry is taken. Data that does not parse
// gives an empty list.
QStringList CopiedCells(const QString& copyData) {
    const QJsonArray layers =
        QJsonDocument::fromJson(copyData.section(QLatin1Char('\n'), 1).toUtf8()).object().value("layers").toArray();
    QStringList held;
    for (const QJsonValue& layer : layers) {
        for (const QJsonValue& frame : layer.toObject().value("frames").toArray()) {
            held.append(QStringLiteral("%1@%2=%3")
                            .arg(layer.toObject().value("trackNo").toInt())
                            .arg(frame.toObject().value("frame").toInt())
                            .arg(frame.toObject().value("data")[0].toObject().value("values")[0].toString()));
        }
    }
    return held;
}

// A positive count inserts that many frames at the given frame and a negative one removes them;
// only the one track is touched. Frames that would land on or after end are dropped: with end 100
// and 2 inserted, frame 97 moves to 99 and frame 98 is lost.
Snapshot WithFramesShifted(const Snapshot& project, int sheet, int table, int field, int track, int frame, int count,
                           int end) {
    const QString trackPath = TrackPath(sheet, table, field, track);
    Snapshot shifted;
    for (auto it = project.leaves.cbegin(); it != project.leaves.cend(); ++it) {
        int at = 0;
        QString rest;
        // Leaves of other tracks, and frames before the change, are copied as they are.
        if (!SplitFrame(it.key(), trackPath, &at, &rest) || at < frame) {
            shifted.leaves.insert(it.key(), it.value());
            continue;
        }
        // Removed frames go; the frames after them move up by as many.
        if (count < 0 && at < frame - count)
            continue;
        const int moved = at + count;
        if (moved < end)
            shifted.leaves.insert(trackPath + QStringLiteral("/frames/frame=%1").arg(moved) + rest, it.value());
    }
    const GridCell at{field, track, frame, table, sheet};
    // Inserting in front of a hyphen means inserting inside a sound or camera block, so the new
    // frames must carry the block on. The check reads the project as it was, because in the
    // shifted copy that hyphen has already moved.
    if (count > 0 && (field == Sound || field == Camera) && Value(project, at) == QLatin1String("SYMBOL_HYPHEN")) {
        // The new frames take the id of the hyphen they push down, so the whole block keeps one
        // id.
        const QJsonValue id = project.At(FramePath(at) + QStringLiteral("/data/0/id"));
        for (int inserted = frame; inserted < frame + count && inserted < end; ++inserted) {
            const QString entry = trackPath + QStringLiteral("/frames/frame=%1/data/0").arg(inserted);
            shifted.leaves.insert(entry + QStringLiteral("/values/0"), QStringLiteral("SYMBOL_HYPHEN"));
            shifted.leaves.insert(entry + QStringLiteral("/id"), id);
            shifted.leaves.insert(entry + QStringLiteral("/fontColorId"), 0);
        }
    }
    return shifted;
}

Snapshot WithTableFramesShifted(const Snapshot& project, int sheet, int table, int frame, int count, int end) {
    // The tracks the table holds frames of, by the paths of their frames.
    static const QRegularExpression trackOf(QStringLiteral("/fields/fieldId=(\\d+)/tracks/trackNo=(\\d+)/frames/"));
    const QString prefix = TablePath(sheet, table) + QStringLiteral("/fields/");
    // A track has many leaves, and the set keeps each track once. Shifting it again for every leaf
    // would move its frames too far.
    QSet<QPair<int, int>> tracks;
    for (auto it = project.leaves.cbegin(); it != project.leaves.cend(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        const QRegularExpressionMatch match = trackOf.match(it.key());
        if (match.hasMatch())
            tracks.insert({match.captured(1).toInt(), match.captured(2).toInt()});
    }
    Snapshot shifted = project;
    // The set has no fixed order, which does no harm: each pass rewrites the frames of its own
    // track and copies the others.
    for (const QPair<int, int>& track : tracks)
        shifted = WithFramesShifted(shifted, sheet, table, track.first, track.second, frame, count, end);
    return shifted;
}

// The order lists old track numbers by their new place: {2, 0, 1} puts old track 2 first, old 0
// second and old 1 third. A track the order does not name is left out of the result.
Snapshot WithTracksReordered(const Snapshot& project, int sheet, int table, int field, const QVector<int>& order) {
    // A track's cells and its books go together.
    const QStringList tracks = {FieldPath(sheet, table, field) + QStringLiteral("/tracks/trackNo="),
                                TablePath(sheet, table) +
                                    QStringLiteral("/books/fieldId=%1/tracks/trackNo=").arg(field)};
    Snapshot reordered;
    for (auto it = project.leaves.cbegin(); it != project.leaves.cend(); ++it) {
        const auto prefix = std::find_if(tracks.cbegin(), tracks.cend(),
                                         [&](const QString& path) { return it.key().startsWith(path); });
        if (prefix == tracks.cend()) {
            reordered.leaves.insert(it.key(), it.value());
            continue;
        }
        const int end = it.key().indexOf(QLatin1Char('/'), prefix->size());
        // The number runs up to the next slash, or to the end of the path when no slash follows;
        // mid takes -1 as "the rest".
        const int old = it.key().mid(prefix->size(), end < 0 ? -1 : end - prefix->size()).toInt();
        const int now = order.indexOf(old);
        if (now >= 0)
            reordered.leaves.insert(*prefix + QString::number(now) + (end < 0 ? QString() : it.key().mid(end)),
                                    it.value());
    }
    return reordered;
}

QMap<QString, QJsonValue> SheetLeaves(const Snapshot& project, int sheet) {
    QMap<QString, QJsonValue> leaves;
    const QString path = SheetPath(sheet);
    for (auto it = project.leaves.lowerBound(path + QLatin1Char('/'));
         it != project.leaves.cend() && it.key().startsWith(path + QLatin1Char('/')); ++it)
        leaves.insert(it.key().mid(path.size()), it.value());
    // The keys keep their leading slash but lose the sheet's own path, so WithSheet can put them
    // under another sheet number.
    return leaves;
}

// Lays the leaves over the sheet. Leaves the sheet already has and the map does not name stay in
// place.
Snapshot WithSheet(const Snapshot& project, int sheet, const QMap<QString, QJsonValue>& leaves) {
    Snapshot with;
    with.leaves = project.leaves;
    for (auto it = leaves.cbegin(); it != leaves.cend(); ++it)
        with.leaves.insert(SheetPath(sheet) + it.key(), it.value());
    return with;
}

Snapshot NewProject(Program& app, const QString& name) {
    app.MenuBar(QStringLiteral("File(F)"), QStringLiteral("New"));
    // Making a new project may bring up message boxes, and they have to be out of the way before
    // the save can begin.
    AnswerMessages(app, QStringLiteral("No"));
    const QString path = app.WorkPath(name);
    app.SaveAs(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("cannot read the new project ") + path);
    return ParseProject(file.readAll());
}

// Gives the key for a symbol that has one, and 0 for any other value, so callers must check for 0
// before pressing it. The sums rely on the function keys having consecutive codes.
unsigned long SymbolKey(const QString& value) {
    if (value == QLatin1String("SYMBOL_TICK_1"))
        return keys::F1;
    if (value == QLatin1String("SYMBOL_TICK_2"))
        return keys::F1 + 1;
    if (value == QLatin1String("SYMBOL_NULL_CELL"))
        return keys::F1 + 2;
    return 0;
}

int ShownFrames(Program& app, const QString& display) {
    // The display's first box counts frames; the two after it, seconds and frames.
    const QRect area = app.Widget(display);
    QJsonObject first;
    for (const QJsonValue& value : app.Widgets(QStringLiteral("QLineEdit"), QStringLiteral("qt_spinbox_lineedit"))) {
        const QJsonObject box = value.toObject();
        // Keeps the leftmost box whose centre lies inside the display, whatever order the widgets
        // are listed in. An empty object means none was found yet.
        if (area.contains(Centre(box)) && (first.isEmpty() || box.value("x").toInt() < first.value("x").toInt()))
            first = box;
    }
    if (first.isEmpty())
        throw Failure(display + QStringLiteral(" shows no frame count"));
    return first.value("text").toString().toInt();
}

void CellMenu(Program& app, const GridCell& cell, const QString& entry) {
    bool visible = false;
    const QRect rect = app.CellRect(cell.field, cell.track, cell.frame, 0, &visible);
    // Clicking a cell that is out of view would hit something else, so the caller has to scroll it
    // into view first.
    if (!visible)
        throw Failure(QStringLiteral("%1 is out of view for its menu").arg(Name(cell)));
    app.Click(rect.center(), 3);
    // The query answers with an error as long as no menu is open, so the entry is chosen only once
    // the menu is there.
    app.WaitUntil(QStringLiteral("the grid's menu on %1").arg(Name(cell)),
                  [&] { return !app.Ask(QStringLiteral("menu")).contains("error"); });
    app.ChooseMenuEntry(entry);
}

namespace {

// The entry of the menu bar's menu as the open menu shows it (text, enabled, checked): the menu is
// opened, read and closed again.
QJsonObject MenuEntryShown(Program& app, const QString& menu, const QString& entry) {
    const auto plain = [](const QString& text) {
        // Cuts the shortcut after the tab and the mnemonic marks, so that "&Copy\tCtrl+C" compares
        // as "Copy".
        return text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    };
    for (const QJsonValue& title : app.Ask(QStringLiteral("menubar")).value("menu").toArray()) {
        if (plain(title.toObject().value("text").toString()) != menu)
            continue;
        app.Click(Centre(title.toObject()));
        app.WaitUntil(QStringLiteral("the %1 menu to open").arg(menu),
                      [&] { return !app.Ask(QStringLiteral("menu")).contains("error"); });
        QJsonObject shown;
        for (const QJsonValue& action : app.Ask(QStringLiteral("menu")).value("menu").toArray()) {
            if (plain(action.toObject().value("text").toString()) == entry)
                shown = action.toObject();
        }
        // The menu is closed before a missing entry is reported, so a failure does not leave it
        // open over the window.
        app.Tap(keys::Escape);
        app.WaitUntil(QStringLiteral("the %1 menu to close").arg(menu),
                      [&] { return app.Ask(QStringLiteral("menu")).contains("error"); });
        if (shown.isEmpty())
            throw Failure(QStringLiteral("the %1 menu has no entry %2").arg(menu, entry));
        return shown;
    }
    throw Failure(QStringLiteral("the menu bar has no menu %1").arg(menu));
}

} // namespace

bool MenuEntryEnabled(Program& app, const QString& menu, const QString& entry) {
    return MenuEntryShown(app, menu, entry).value("enabled").toBool();
}

// A click toggles the entry, so it is made only when the state differs. The menu is then read
// again to see that the click took effect.
void SetMenuEntryChecked(Program& app, const QString& menu, const QString& entry, bool checked) {
    if (MenuEntryShown(app, menu, entry).value("checked").toBool() != checked)
        app.MenuBar(menu, entry);
    if (MenuEntryShown(app, menu, entry).value("checked").toBool() != checked)
        throw Failure(QStringLiteral("the %1 menu's entry %2 is not %3 after a click on it")
                          .arg(menu, entry, checked ? QStringLiteral("checked") : QStringLiteral("unchecked")));
}

// Clicks the first enabled button of that window whose text fits. The text must match whole or be
// followed by a bracket, so "Find" does not hit "Find next(Ctrl+F3)". A disabled button is passed
// over but still named in the failure.
void ClickButton(Program& app, const QString& windowTitle, const QString& text) {
    QStringList seen;
    for (const QJsonValue& value : app.Widgets(QStringLiteral("QAbstractButton"))) {
        const QJsonObject button = value.toObject();
        const QString shown = button.value("text").toString().remove(QLatin1Char('&'));
        if (button.value("window").toString() != windowTitle)
            continue;
        // A button may name its key after its text: "Find next(Ctrl+F3)".
        if ((shown == text || shown.startsWith(text + QLatin1Char('('))) && button.value("enabled").toBool()) {
            // A radio button or check box takes clicks on its mark and text only.
            const QString kind = button.value("class").toString();
            const bool marked = kind == QLatin1String("QRadioButton") || kind == QLatin1String("QCheckBox");
            // The widget may be much wider than its text, so its centre could miss; a point 8
            // pixels from the left edge falls on the mark.
            app.Click(marked ? QPoint(button.value("x").toInt() + 8, Centre(button).y()) : Centre(button));
            return;
        }
        seen.append(shown);
    }
    throw Failure(QStringLiteral("no button %1 is shown in %2 (it shows: %3)")
                      .arg(text, windowTitle, seen.join(QStringLiteral(", "))));
}

QString LabelIn(Program& app, const QString& className) {
    const QRect box = app.Widget(className);
    for (const QJsonValue& value : app.Widgets(QStringLiteral("QLabel"))) {
        if (box.contains(Centre(value.toObject())))
            return value.toObject().value("text").toString();
    }
    throw Failure(QStringLiteral("no label is shown in ") + className);
}

// Gives the boxes in reading order, rows from the top and each row from the left. The dialog
// functions pick fields by index and depend on this order.
QVector<QRect> BoxesIn(Program& app, const QString& className, const QString& windowTitle) {
    QVector<QRect> boxes;
    for (const QJsonValue& value : app.Widgets(className)) {
        const QJsonObject box = value.toObject();
        if (box.value("window").toString() == windowTitle)
            boxes.append(
                QRect(box.value("x").toInt(), box.value("y").toInt(), box.value("w").toInt(), box.value("h").toInt()));
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const QRect& a, const QRect& b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    return boxes;
}

// Replaces what the box holds: Control+A selects the old text and typing overwrites it. The click
// near the left edge stays clear of the arrows that spin boxes and combo boxes have on the right.
// A list that opens while typing is closed, as it could cover the next box.
void TypeIntoBox(Program& app, const QRect& box, const QString& text) {
    app.Click(QPoint(box.left() + 8, box.center().y()));
    app.Tap('a', {keys::Control});
    app.Type(text);
    ClosePopup(app);
}

void AnswerSoundDialog(Program& app, const QString& name, const QString& line, int frames) {
    const QString dialog = QStringLiteral("application::SoundDialog");
    const QString title = app.WaitForWindow(dialog).value("title").toString();
    const QVector<QRect> edits = BoxesIn(app, QStringLiteral("QLineEdit"), title);
    // The name box's own field, the dialogue, the length's field.
    if (edits.size() != 3)
        throw Failure(QStringLiteral("the SOUND dialog shows %1 text fields").arg(edits.size()));
    TypeIntoBox(app, edits[0], name);
    TypeIntoBox(app, edits[1], line);
    // A length of 0 or less leaves the one the dialog proposes.
    if (frames > 0)
        TypeIntoBox(app, edits[2], QString::number(frames));
    ClickButton(app, title, QStringLiteral("OK"));
    app.WaitForWindowGone(dialog);
}

// Fills in only the X row of the values; the others keep what the dialog shows. A frame count of 0
// or less, or an empty kind, leaves that field alone as well.
void AnswerCameraDialog(Program& app, const QString& kind, int frames, double startX, double endX) {
    const QString dialog = QStringLiteral("application::CameraWorkDialog");
    const QString title = app.WaitForWindow(dialog).value("title").toString();
    const QVector<QRect> counts = BoxesIn(app, QStringLiteral("QSpinBox"), title);
    const QVector<QRect> values = BoxesIn(app, QStringLiteral("QDoubleSpinBox"), title);
    const QVector<QRect> kinds = BoxesIn(app, QStringLiteral("QComboBox"), title);
    // Twelve value boxes are six rows of a start and an end, which makes values[0] and values[1]
    // the X pair.
    if (counts.size() != 2 || values.size() != 12 || kinds.isEmpty())
        throw Failure(QStringLiteral("the camera work dialog shows %1 count boxes, %2 value boxes, %3 kind boxes")
                          .arg(counts.size())
                          .arg(values.size())
                          .arg(kinds.size()));
    if (frames > 0)
        TypeIntoBox(app, counts[0], QString::number(frames));
    // Rows of start and end: X, Y, scale, rotation, anchor X, anchor Y.
    TypeIntoBox(app, values[0], QString::number(startX, 'f', 1));
    TypeIntoBox(app, values[1], QString::number(endX, 'f', 1));
    if (!kind.isEmpty())
        TypeIntoBox(app, kinds[0], kind);
    ClickButton(app, title, QStringLiteral("OK"));
    app.WaitForWindowGone(dialog);
}

void ClosePopup(Program& app) {
    const auto popupUp = [&] {
        for (const QJsonValue& window : app.Windows()) {
            if (window.toObject().value("popup").toBool())
                return true;
        }
        return false;
    };
    // Escape is sent only when a pop-up is up. Without one it would reach the dialog itself, and a
    // Qt dialog closes on Escape.
    if (!popupUp())
        return;
    app.Tap(keys::Escape);
    app.WaitUntil(QStringLiteral("the pop-up list to close"), [&] { return !popupUp(); });
}

// Answers message boxes until none is left and returns their texts in the order they were met. One
// answer may bring up the next box, so the windows are listed afresh on each round. A box without
// the wanted button ends in the Failure from ClickButton instead of an endless loop.
QStringList AnswerMessages(Program& app, const QString& button) {
    QStringList texts;
    for (;;) {
        QString title;
        for (const QJsonValue& window : app.Windows()) {
            if (window.toObject().value("class").toString() == QLatin1String("QMessageBox"))
                title = window.toObject().value("title").toString();
        }
        // The title stays null when no window is a message box, and that ends the loop.
        if (title.isNull())
            return texts;
        for (const QJsonValue& label : app.Widgets(QStringLiteral("QLabel"), QStringLiteral("qt_msgbox_label"))) {
            if (label.toObject().value("window").toString() == title)
                texts.append(label.toObject().value("text").toString());
        }
        ClickButton(app, title, button);
        // The program needs time to act on the click, or the next round could find the same box
        // still open and answer it twice.
        app.Idle();
    }
}

} // namespace job
