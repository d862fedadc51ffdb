#pragma once

#include "core/widgets/pslider_spin.h"
#include "formats/document_holder.h"
#include "grid_test_support.h"
#include "model/lumo_constants.h"
#include "settings/command_ids.h"
#include "timetable/cur_value_disp_widget.h"
#include "timetable/current_frame_disp_widget.h"
#include "timetable/edit_time_table.h"
#include "timetable/images_num_disp_widget.h"
#include "timetable/selected_frames_disp_widget.h"
#include "timetable/time_table_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopedPointer>
#include <QVBoxLayout>
#include <QtTest>

namespace gridtest {

// The command keys the grid compares with, with the application's default keys (the four
// selection-extension entries have none).
inline QVector<vask::ShortcutKeyEntry> GridShortcuts() {
    using vask::ShortcutKeyEntry;
    const QString space = QStringLiteral("Space");
    // clang-format off
    const QList<QPair<QString, int>> rows = {
        {application::ShortcutInputTick1,            Qt::Key_Slash},
        {application::ShortcutInputTick2,            Qt::Key_Minus},
        {application::ShortcutInputNullCell,         Qt::Key_Asterisk},
        {application::ShortcutInputIncrement,        Qt::Key_Plus},
        {application::ShortcutInputDecrement,        Qt::Key_Period},
        {application::ShortcutMoveToPrevEnteredKoma, Qt::Key_Less},
        {application::ShortcutMoveToNextEnteredKoma, Qt::Key_Greater},
        {application::ShortcutMoveTopPage,           Qt::Key_Home},
        {application::ShortcutMoveEndPage,           Qt::Key_End},
        {application::ShortcutMoveUpOnePage,         Qt::Key_PageUp},
        {application::ShortcutMoveDownOnePage,       Qt::Key_PageDown},
        {application::ShortcutMoveShiftUp,           0},
        {application::ShortcutMoveShiftDown,         0},
        {application::ShortcutMoveShiftLeft,         0},
        {application::ShortcutMoveShiftRight,        0},
    };
    // clang-format on
    QVector<ShortcutKeyEntry> entries;
    for (const auto& row : rows) {
        entries.append(ShortcutKeyEntry(vask::ShortcutNoModifier, row.second, row.first, ShortcutKeyEntry::PlainKey,
                                        row.first, space));
    }
    return entries;
}

// The typing settings with their defaults; autosave counts commits without ever writing.
inline QMap<QString, vask::PrefEntry> TypingSettings() {
    return {
        {QStringLiteral("AppIsAutoComplete"), {false, QMetaType::Bool, true}},
        {QStringLiteral("AppIsEnterToConfirmSpecificSymbol"), {false, QMetaType::Bool, true}},
        {QStringLiteral("AppAutosaveInterval"), {1000000, QMetaType::Int, true}},
    };
}

// The texts the grid's dialogs show.
inline void InitTypingTexts() {
    InitTexts();
    vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance();
    catalogue.Add(QStringLiteral("MoveToKoma"), QStringLiteral("指定時間に移動"),
                  QStringLiteral("Move to a specified time."));
    catalogue.Add(QStringLiteral("Koma"), QStringLiteral("コマ"), QStringLiteral("frame"));
    catalogue.Add(QStringLiteral("Komas"), QStringLiteral("コマ"), QStringLiteral("frames"));
    catalogue.Add(QStringLiteral("Seconds"), QStringLiteral("秒"), QStringLiteral("Seconds"));
    catalogue.Add(QStringLiteral("InputCameraInstruction"), QStringLiteral("カメラ指示入力"),
                  QStringLiteral("Camera instruction input"));
    catalogue.Add(QStringLiteral("CameraInstruction"), QStringLiteral("カメラ指示"),
                  QStringLiteral("Camera instruction"));
}

// Commits since the process started: the autosave count, which the typing settings never reset.
inline int CommitCount() {
    return application::DocumentHolder::Instance().EditCount();
}

// Cells of one column written as "frame:value" separated by spaces; "%X" is the null cell, "%1"
// and "%2" the ticks, "%|" the hyphen.
inline QString TokenOf(const QString& text) {
    if (text == QLatin1String("%X"))
        return vask::NullCellToken;
    if (text == QLatin1String("%1"))
        return vask::Tick1Token;
    if (text == QLatin1String("%2"))
        return vask::Tick2Token;
    if (text == QLatin1String("%|"))
        return vask::HyphenToken;
    return text;
}

inline QMap<int, QString> ParseCells(const QString& spec) {
    QMap<int, QString> cells;
    for (const QString& item : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int colon = item.indexOf(QLatin1Char(':'));
        cells.insert(item.left(colon).toInt(), TokenOf(item.mid(colon + 1)));
    }
    return cells;
}

// Value 0 of entry 0 of every non-empty frame of the column, in the same form.
inline QString ColumnText(const vask::LumoDocument& document, int column) {
    QStringList items;
    for (int frame = 0; frame < document.RowCount(); ++frame) {
        QString value = document.CellValueAtColumn(column, frame, 0, 0);
        if (value.isEmpty())
            continue;
        if (value == vask::NullCellToken)
            value = QStringLiteral("%X");
        else if (value == vask::Tick1Token)
            value = QStringLiteral("%1");
        else if (value == vask::Tick2Token)
            value = QStringLiteral("%2");
        else if (value == vask::HyphenToken)
            value = QStringLiteral("%|");
        items.append(QString::number(frame) + QLatin1Char(':') + value);
    }
    return items.join(QLatin1Char(' '));
}

// One key as a user types it. Tokens: a character types itself, with the Shift a US keyboard
// needs for it ("A", "*", "<"), as the window system sends it; "Ret", "Ent", "Tab", "BTab", "Bs",
// "Del", "Esc", "Spc", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "F1".."F11";
// "S-" in front adds Shift; "C-" with a letter is Ctrl and the letter's control character; "K0:t"
// is a key the toolkit cannot name (code 0) carrying the text t.
inline void SendKey(QWidget* widget, const QString& token) {
    Qt::KeyboardModifiers modifiers;
    QString name = token;
    if (name.startsWith(QLatin1String("S-")) && name.size() > 2) {
        modifiers |= Qt::ShiftModifier;
        name = name.mid(2);
    }
    if (name.startsWith(QLatin1String("C-")) && name.size() == 3) {
        const QChar letter = name.at(2).toUpper();
        const QString control(QChar(letter.unicode() - 'A' + 1));
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(letter.unicode()), control, modifiers | Qt::ControlModifier);
        return;
    }
    if (name.startsWith(QLatin1String("K0:"))) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(0), name.mid(3), modifiers);
        return;
    }
    // clang-format off
    static const QMap<QString, QPair<int, QString>> named = {
        {"Ret",  {Qt::Key_Return,    "\r"}},  {"Ent",   {Qt::Key_Enter,    "\r"}},
        {"Tab",  {Qt::Key_Tab,       "\t"}},  {"BTab",  {Qt::Key_Backtab,  QString()}},
        {"Bs",   {Qt::Key_Backspace, "\b"}},  {"Del",   {Qt::Key_Delete,   QString(QChar(0x7f))}},
        {"Esc",  {Qt::Key_Escape,    QString(QChar(0x1b))}},   {"Spc", {Qt::Key_Space, " "}},
        {"Up",   {Qt::Key_Up,        QString()}}, {"Down",  {Qt::Key_Down,     QString()}},
        {"Left", {Qt::Key_Left,      QString()}}, {"Right", {Qt::Key_Right,    QString()}},
        {"Home", {Qt::Key_Home,      QString()}}, {"End",   {Qt::Key_End,      QString()}},
        {"PgUp", {Qt::Key_PageUp,    QString()}}, {"PgDn",  {Qt::Key_PageDown, QString()}},
    };
    // clang-format on
    if (named.contains(name)) {
        const auto& key = named.value(name);
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(key.first), key.second, modifiers);
        return;
    }
    if (name.size() > 1 && name.startsWith(QLatin1Char('F'))) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(Qt::Key_F1 + name.mid(1).toInt() - 1), QString(), modifiers);
        return;
    }
    const QChar character = name.at(0);
    if (character.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(character))
        modifiers |= Qt::ShiftModifier;
    const int key = character.isLetter() ? int(character.toUpper().unicode()) : int(character.unicode());
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(key), QString(character), modifiers);
}

inline void TypeKeys(QWidget* widget, const QString& keys) {
    for (const QString& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        SendKey(widget, token);
}

// A real grid in a window beside a line edit that can take the focus from it, over a fresh table
// of the process document; the grid has the keyboard focus.
class TypingGrid {
public:
    explicit TypingGrid(int seconds = 6)
        : table(seconds) {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        view = new application::TimeTableView(&window);
        layout->addWidget(view);
        window.resize(900, 700);
        window.show();
        QApplication::setActiveWindow(&window);
        view->ReloadTimeTable();
        view->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    vask::LumoDocument& Document() const { return table.Document(); }
    int Column(int fieldId, int track = 0, int inlineIndex = 0) const {
        return table.Column(fieldId, track, inlineIndex);
    }
    // Writes the cells and commits them, so an undo of the next edit comes back to them.
    void Fill(int column, const QString& spec) const {
        const QMap<int, QString> cells = ParseCells(spec);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            table.Set(column, it.key(), it.value());
        application::DocumentHolder::CommitEdit();
    }
    void Select(int column, int from, int to) const {
        view->SelectRange(view->CellIndex(column, from), column, column, from, to);
    }
    // The selected frames of one column as "from-to" (or "none").
    QString Selection() const {
        const QList<QModelIndex> selected = view->SelectedIndexList();
        if (selected.isEmpty())
            return QStringLiteral("none");
        int from = selected.first().row();
        int to = from;
        for (const QModelIndex& index : selected) {
            from = std::min(from, index.row());
            to = std::max(to, index.row());
        }
        return QString::number(from) + QLatin1Char('-') + QString::number(to);
    }
    void Type(const QString& keys) const { TypeKeys(view, keys); }
    QString Text(int column) const { return ColumnText(Document(), column); }

    FreshTable table;
    QWidget window;
    QLineEdit* other = nullptr;
    application::TimeTableView* view = nullptr;
};

// The preferences and texts a grid with its status row reads.
inline void InitStatusRowTest(const QString& appName) {
    InitPreferences(appName, GridShortcuts(), TypingSettings());
    InitTypingTexts();
    vask::TextCatalogue::Instance().Add(QStringLiteral("Sec"), QStringLiteral("秒"), QStringLiteral("sec"));
}

// A grid of a 6-second table (24 head and foot dummy frames) with its status row, as the main
// window lays them out; the grid has the keyboard focus.
class StatusGrid {
public:
    StatusGrid()
        : view(new application::TimeTableView(&window)) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        view->AddStatusWidgets(layout);
        window.resize(1000, 700);
        window.show();
        QApplication::setActiveWindow(&window);
        view->ReloadTimeTable();
        view->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        value = window.findChild<application::CurValueDispWidget*>();
        frame = window.findChild<application::CurrentFrameDispWidget*>();
        selection = window.findChild<application::SelectedFramesDispWidget*>();
        counts = window.findChild<application::ImagesNumDispWidget*>();
    }

    int Column(int fieldId, int track = 0, int inlineIndex = 0) const {
        return table.Column(fieldId, track, inlineIndex);
    }
    // Types into a box as a user does: the old text selected first, each digit a key.
    static void TypeInto(vask::PSliderSpin* box, const QString& digits) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        QTest::keyClicks(box, digits);
    }

    FreshTable table;
    QWidget window;
    application::TimeTableView* view;
    application::CurValueDispWidget* value = nullptr;
    application::CurrentFrameDispWidget* frame = nullptr;
    application::SelectedFramesDispWidget* selection = nullptr;
    application::ImagesNumDispWidget* counts = nullptr;
};

} // namespace gridtest
