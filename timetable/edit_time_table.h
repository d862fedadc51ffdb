#pragma once

#include <QModelIndex>
#include <QString>

namespace application {

class TimeTableView;

// The editing engine of the grid: every change to the cells of the current time table that starts
// in the grid passes through it. It keeps no cells; its writers go to the document and ask the
// view to repaint what they wrote. None of them commits: the code that began the user's action
// ends it with DocumentHolder::CommitEdit. Keys and the field editors arrive with typing.
class EditTimeTable {
public:
    explicit EditTimeTable(TimeTableView* view);
    virtual ~EditTimeTable();

    TimeTableView* View() const { return view; }

    // --- Cell writers ----------------------------------------------------------------------------
    // "The current font colour" is the setting "AppTimeTableFontColorId".
    void SetValue(int column, int frame, int entry, int valueIndex, const QString& text, int id, int fontColorId);
    void SetValueWithCurrentColor(int column, int frame, int entry, int valueIndex, const QString& text, int id);
    // Frames from .. to inclusive, current font colour; nothing when from > to.
    void SetValueRange(int column, int from, int to, int entry, int valueIndex, const QString& text, int id);
    void ClearRange(int column, int from, int to, int entry, int valueIndex, int id);
    void SetHyphenRange(int column, int from, int to, int entry, int valueIndex, int id);
    // Appends number in decimal while the value is shorter than limit characters.
    void AppendNumber(int column, int frame, int entry, int valueIndex, int number, int limit, int id);
    // Appends text while the value is shorter than limit characters (the result may then pass it).
    void AppendText(int column, int frame, int entry, int valueIndex, const QString& text, int limit, int id);
    // A tick or null-cell token becomes empty; any other value loses its last character.
    void RemoveLastCharacter(const QModelIndex& index, int entry, int valueIndex, int id);

    // Pastes the clipboard's copy data at index; the offsets pick where in the copied block the
    // paste starts (0, 0: the whole block). The clipboard object arrives with the grid's clipboard;
    // until then nothing is pasted.
    void PasteAt(const QModelIndex& index, int frameOffset, int columnOffset);

private:
    static int CurrentFontColorId();

    TimeTableView* view;
};

} // namespace application
