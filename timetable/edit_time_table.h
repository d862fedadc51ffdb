#pragma once

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QVector>

namespace application {

class ConvActionToCell;
class CopyTimeTableData;
class EditKoma;
class EditTimeTableAction;
class EditTimeTableCamera;
class EditTimeTableCell;
class EditTimeTableCutNo;
class EditTimeTablePanFrame;
class EditTimeTableSound;
class TimeTableView;
struct CameraWorkInfo;
struct TrackConversionResult;

// The editing engine of the grid: every change to the cells of the current time table that starts
// in the grid passes through it. It chooses the field editor for a key, owns the editors and the
// clipboard object and offers the cell writers they share. It keeps no cells; its writers go to
// the document and ask the view to repaint what they wrote.
//
// Commits happen only where an input ends: the finishing rule of a key, an accepted dialog, a
// symbol fill that needs no confirmation and the few keys that finish at once. The writers and the
// block operations never commit; their callers do.
class EditTimeTable {
public:
    explicit EditTimeTable(TimeTableView* view);
    virtual ~EditTimeTable();

    TimeTableView* View() const { return view; }
    EditTimeTableAction* ActionEditor() const { return action; }
    EditTimeTableCell* CellEditor() const { return cell; }
    EditTimeTablePanFrame* PanFrameEditor() const { return panFrame; }
    EditTimeTableSound* SoundEditor() const { return sound; }
    EditTimeTableCamera* CameraEditor() const { return camera; }
    EditKoma* KomaEditor() const { return koma; }
    CopyTimeTableData* Clipboard() const { return clipboard; }
    ConvActionToCell* Converter() const { return converter; }

    // --- Input state ---------------------------------------------------------------------------
    // Pending: a key has changed a cell and the input is not finished (typing, Backspace, a symbol
    // fill waiting for Return). Committed: the input has been finished and committed. The view
    // clears both when its current cell changes or the input is ended. A finished input is no
    // longer pending, and a new one is not committed yet: a key after an input finished where the
    // cursor cannot move starts a new input, which is committed in its turn.
    bool InputPending() const { return inputPending; }
    void SetInputPending(bool on) {
        inputPending = on;
        if (on)
            inputCommitted = false;
    }
    bool InputCommitted() const { return inputCommitted; }
    void SetInputCommitted(bool on) { inputCommitted = on; }
    // True only while a paste writes its values.
    bool Pasting() const { return pasting; }
    void SetPasting(bool on) { pasting = on; }

    // --- Keys and selections -------------------------------------------------------------------
    // One key for the current cell and the selection; text is the key's text without surrounding
    // white space (empty for function, arrow and editing keys). alt is not used.
    void InputKey(const QModelIndex& current, const QList<QModelIndex>& selection, int key, bool ctrl, bool shift,
                  bool alt, const QString& text);
    QList<QModelIndex> SelectedIndexes() const;
    // The selected cells of the field's columns cut into runs of consecutive frames: by column,
    // then by frame; a frame selected twice counts once.
    QVector<QList<QModelIndex>> GroupSelectionByLayer(const QList<QModelIndex>& selection, int fieldId) const;
    // Ends an editing dialog: accepted commits and, with step, moves the selection on; otherwise
    // the view's selection is applied again. The view gets the keyboard focus either way.
    void FinishDialogEdit(bool accepted, bool step, bool shift);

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

    // --- Symbol fills ------------------------------------------------------------------------------
    // The first frame of every run gets the mark, the rest of the run is emptied. With
    // "AppIsEnterToConfirmSpecificSymbol" on the fill waits for Return; otherwise it commits and
    // steps the selection on (not for an arrow or Tab key). The null cell works in ACTION and
    // CELL, the ticks in ACTION only.
    void FillNullCell(const QModelIndex& current, const QList<QModelIndex>& selection, int key, bool shift);
    void FillSymbol(const QModelIndex& current, const QList<QModelIndex>& selection, const QString& symbol, int key,
                    bool shift);

    // --- Blocks (SOUND, CAMERA, the second CELL sub-column) -----------------------------------------
    // A block is a head frame whose value 0 is neither empty nor the hyphen token, followed by
    // hyphen frames. (column, from, to) of the operations taking an index and a selection are the
    // index's column and the selected frames in it.

    // The block of the first frame from .. to whose value is not empty and whose id is in ids;
    // false with start and end -1 when there is none.
    bool FindRunWithId(int column, int from, int to, int entry, const QList<int>& ids, int* start, int* end) const;
    // Several selected frames: FindRunWithId over them. One frame: its block when the head's id is
    // in ids, which the view then selects with index current.
    bool SelectRunAt(const QModelIndex& index, int entry, const QList<QModelIndex>& selection, const QList<int>& ids,
                     int* column, int* start, int* end);
    // The last frame a clear of from .. to has to reach; a block going on below the range by two
    // frames or more may first get its head copied below the range instead.
    int BlockClearEnd(int column, int from, int to, int entry, const QList<int>& ids, bool wholeBlock);
    // Empties value 0 from the head of the block at from to the end of the block at to.
    void ClearBlocksInSelection(const QModelIndex& index, int entry, const QList<QModelIndex>& selection);
    // Empties values 0 to 9 of the range, widened so no piece of a cut block shorter than two
    // frames stays behind.
    void ClearRangeTrimmingBlocks(const QModelIndex& index, int entry, const QList<QModelIndex>& selection,
                                  const QList<int>& ids);
    // Empties values 0 to 9 from the head of the block at from through the range and the rest of
    // a block that ends below it.
    void ClearRangeWithWholeBlocks(const QModelIndex& index, int entry, const QList<QModelIndex>& selection,
                                   const QList<int>& ids);

    // --- Passed on to the owned objects --------------------------------------------------------------
    // Copy and Cut do nothing for an empty list.
    void Copy(const QList<QModelIndex>& indexes);
    void Cut(const QList<QModelIndex>& indexes);
    // Pastes the clipboard's copy data at index; skipFrames and skipColumns cut the first frames
    // and layers off the copied block (0, 0: the whole block). Both pastes return whether they
    // wrote cells; the caller commits them.
    bool PasteOverSelection(const QList<QModelIndex>& indexes);
    bool PasteAt(const QModelIndex& index, int skipFrames, int skipColumns);
    void InsertKomas(int column, int from, int to);
    void RemoveKomas(int column, int from, int to);
    // What became of each ACTION track asked to convert; the caller commits.
    QList<TrackConversionResult> ConvertAllActionToCell();
    QList<TrackConversionResult> ConvertActionToCell();
    void SetCameraWork(const QModelIndex& index, const QList<QModelIndex>& selection, const CameraWorkInfo& info);
    void SetSound(const QModelIndex& index, const QList<QModelIndex>& selection, const QString& name,
                  const QString& dialogue);
    // Removes the repeat marking that holds the cell; false when there is none.
    bool ReleaseRepeatAt(int column, int frame);
    // The drawing counts of ACTION (0) or CELL (4); other fields nothing. Inside a count batch the
    // field is only noted.
    void RefreshImagesNum(int fieldId);

    // While one is open, the drawing counts asked for are counted once, when the outermost batch
    // closes: a key, a paste or a cut of any size counts once, after all of its writes.
    class CountBatch {
    public:
        explicit CountBatch(EditTimeTable* engine);
        ~CountBatch();
        CountBatch(const CountBatch&) = delete;
        CountBatch& operator=(const CountBatch&) = delete;

    private:
        EditTimeTable* engine;
    };

private:
    static int CurrentFontColorId();
    // Commits the input a key finished and steps the selection on unless the view moves itself.
    void FinishKey(int key, bool shift);
    // The editor of the field's typed values; null for the other fields.
    EditTimeTableCutNo* CutNoEditor(int fieldId) const;
    void FillRuns(const QList<QModelIndex>& selection, int fieldId, const QString& symbol);
    void CountImagesNum(int fieldId);

    TimeTableView* view;
    EditTimeTableAction* action;
    EditTimeTableCell* cell;
    EditTimeTablePanFrame* panFrame;
    EditTimeTableSound* sound;
    EditTimeTableCamera* camera;
    EditKoma* koma;
    CopyTimeTableData* clipboard;
    ConvActionToCell* converter;
    bool inputPending = false;
    bool inputCommitted = false;
    bool pasting = false;
    int countBatches = 0;
    // The fields whose counts a batch owes, as bits (1 << field id).
    int owedCounts = 0;
};

} // namespace application
