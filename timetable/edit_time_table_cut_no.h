#pragma once

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>

namespace application {

class EditTimeTable;

// The typing rules of the two drawing fields, ACTION and the main sub-column of CELL: a value is a
// drawing name of at most five characters or a symbol token, and an empty cell holds the drawing
// above it. An input starts with the first key on a run of selected frames, grows the value of
// the run's first frame while it is pending and ends with Return, an arrow, Tab or a navigation
// key; with "AppIsAutoComplete" on, the end of an input rewrites the frame after the run so the
// frames below keep showing the drawings they showed. Values go to entry 0, value 0, with
// CellId(). Nothing here commits: a true result of Input asks the engine to.
class EditTimeTableCutNo {
public:
    explicit EditTimeTableCutNo(EditTimeTable* engine);
    virtual ~EditTimeTableCutNo();

    // The id written with every value.
    virtual int CellId() const;
    // Whether the key that starts an input empties the run.
    virtual bool ShouldClearOnFirstKey(int key, const QString& text) const;
    // Called after frames from .. to of the column were rewritten.
    virtual void AfterRangeWritten(int column, int from, int to);

    // One key for the selected runs of the field (0 or 4). True: the input is finished and the
    // engine is to commit and step.
    bool Input(const QModelIndex& current, const QList<QModelIndex>& selection, int key, const QString& text,
               int fieldId);
    // Saves the run and, for a key that empties it, empties it (a paste passes Enter and its text).
    void BeginInput(int column, int from, int to, int key, const QString& text);
    // The value to keep at frame when an input or a paste ends: empty for a drawing already held
    // from above, and empty while nothing is typed or pasted.
    QString TypedValue(int column, int frame) const;
    // Rewrites the frame after a rewritten range so the frames below show what they showed; with
    // checkNext only when that changes what the frames after it show.
    void AdjustAfterRange(int column, int from, int to, bool checkNext);
    // Repaints the empty frames from frame down to the next filled one and releases a repeat mark
    // just above that one.
    void RefreshAfter(int column, int frame);
    // Ends the input on one run (Return, arrows, Tab, navigation keys).
    void FinishInput(int column, int from, int to);

    // The values of the run as they were when the input started.
    const QStringList& SavedValues() const { return savedValues; }

    // Text that types something: not empty, and no control character (Escape and Ctrl with a
    // letter carry one).
    static bool IsPrintableText(const QString& text);

protected:
    EditTimeTable* Engine() const { return engine; }
    // ACTION's rule: a key that types something, Backspace and Delete empty the run.
    static bool TypesOrErases(int key, const QString& text);

private:
    // One key on one run; the result as for Input.
    bool InputOnRun(int column, int from, int to, int key, const QString& text, int fieldId);
    // Return with nothing pending repeats the tick or null mark above into the run.
    void ConfirmSymbolAbove(int column, int from, int to);
    // Empties the run (already emptied by BeginInput) and rewrites the frame after it.
    void DeleteRange(int column, int from, int to);
    QString ValueAfterRange(int column, int from, int to);
    QString ValueAfterDelete(int column, int from, int to);
    // May empty a later frame that repeats the start value.
    QString ContinuationValue(int column, int from, int to);
    // The value the run had before the input: its last drawing or mark.
    QString SavedDrawing() const;
    const QString& Value(int column, int frame) const;
    int LastRow() const;
    // The first frame at or after frame whose value is not empty; -1 when none.
    int FirstFilledFrame(int column, int frame) const;

    EditTimeTable* engine;
    QStringList savedValues;
};

} // namespace application
