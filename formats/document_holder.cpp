/*
 * Holds the single document and runs the steps that end an edit. Each commit counts the edit,
 * which may trigger an autosave, then pushes the matching undo step and hands copies of the edited
 * records over for picture encoding. Callers must therefore change the document before they
 * commit. Autosave and picture encoding work on copies, so editing can go on meanwhile.
 */
#include "document_holder.h"

#include "autosave_thread.h"
#include "core/prefs/pprefinfo.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/sheet_names.h"
#include "model/time_sheet_record.h"
#include "prepared_pictures.h"

#include <array>

namespace application {

using vask::LumoDocument;
using vask::PPrefInfo;

namespace {

constexpr int UndoMemoryMB = 100;
constexpr int UndoMaxEntries = 300;
constexpr std::array<int, 6> DocumentFieldOrder = {0, 1, 2, 3, 4, 5};

} // namespace

// The holder is created at the first call, and its constructor resets the document, so callers
// find it ready for use.
DocumentHolder& DocumentHolder::Instance() {
    static DocumentHolder holder;
    return holder;
}

DocumentHolder::DocumentHolder()
    : document(std::make_unique<LumoDocument>(UndoMemoryMB, UndoMaxEntries, DocumentFieldOrder, vask::FieldIdMap)) {
    document->Reset();
}

DocumentHolder::~DocumentHolder() = default;

LumoDocument* CurrentDocument() {
    return DocumentHolder::Instance().Document();
}

void DocumentHolder::CommitEdit() {
    CountEditForAutosave();
    CurrentDocument()->PushTimeTableUndo();
    PrepareCommittedPictures();
}

void DocumentHolder::CommitImport(const QVector<QPair<QString, QString>>& freeTextsBefore) {
    CountEditForAutosave();
    CurrentDocument()->PushTimeTableUndo(freeTextsBefore);
    PrepareCommittedPictures();
}

void DocumentHolder::CommitHeaderEdit() {
    CountEditForAutosave();
    CurrentDocument()->PushHeaderUndo();
    PrepareCommittedPictures();
}

void DocumentHolder::PrepareCommittedPictures() {
    const LumoDocument& document = *CurrentDocument();
    vask::PreparedPictures& prepared = vask::PreparedPictures::Instance();
    // The header memo lies in the time table and the slip in the sheet's header, whichever commit
    // ends their edits.
    const int index = document.CurrentTimeTableIndex();
    // The index can lie outside the list, for instance when there is no time table; that part is
    // then skipped.
    if (index >= 0 && index < document.TimeTableCount()) {
        const QSharedPointer<vask::PLumoTimeTableInfo> table = document.TimeTableAt(index);
        // The live object is passed only as a pointer beside a fresh copy, so later edits do not
        // reach the data being encoded.
        prepared.Prepare(table.data(), QSharedPointer<const vask::PLumoTimeTableInfo>::create(*table));
    }
    const int sheet = document.CurrentTimeSheetIndex();
    if (sheet >= 0 && sheet < document.TimeSheetCount()) {
        if (const QSharedPointer<vask::PLumoHeaderInfo> header = document.TimeSheetAt(sheet).Header())
            prepared.Prepare(header.data(), QSharedPointer<const vask::PLumoHeaderInfo>::create(*header));
    }
}

void DocumentHolder::ResetDocument() {
    DocumentHolder& holder = Instance();
    holder.editCount = 0;
    holder.document->Reset();
    // Pictures prepared for the old contents are dropped together with them.
    vask::PreparedPictures::Instance().Forget();
}

int DocumentHolder::HeadDummyKomas() {
    return CurrentDocument()->HeadDummyKomas(
        PPrefInfo::Instance().IntValue(QStringLiteral("AppDefaultHeadDummyKomasNum")));
}

int DocumentHolder::FootDummyKomas() {
    return CurrentDocument()->FootDummyKomas(
        PPrefInfo::Instance().IntValue(QStringLiteral("AppDefaultFootDummyKomasNum")));
}

void DocumentHolder::CountEditForAutosave() {
    DocumentHolder& holder = Instance();
    const PPrefInfo& prefs = PPrefInfo::Instance();
    if (!prefs.IsAutoSave()) {
        // Edits made while autosave is off do not count towards the first one after it is switched
        // on.
        holder.editCount = 0;
        return;
    }
    ++holder.editCount;
    // Not a test for equality, because the interval may shrink between edits: with 7 counted and
    // the interval lowered to 5, the next edit saves.
    if (holder.editCount >= prefs.IntValue(QStringLiteral("AppAutosaveInterval"))) {
        Autosave();
        holder.editCount = 0;
    }
}

void DocumentHolder::Autosave() {
    const LumoDocument& document = *CurrentDocument();
    const PPrefInfo& prefs = PPrefInfo::Instance();

    AutosaveTask task;
    // Everything the worker needs is gathered here on the GUI thread, the preferences included, so
    // the task does not depend on the document staying unchanged.
    task.sheets = document.CopyTimeSheets();
    // The first sheet names the file whatever sheet is current.
    const QString prefix = vask::SceneCutName(document.SceneOfTimeSheet(0), document.CutOfTimeSheet(0));
    task.path = prefs.AutosaveFilePath(prefix, vask::NativeSuffix);
    task.settings = ProjectWriteSettings::FromPreferences(prefs);
    task.fieldOrder = document.FieldOrder();
    task.fieldIdMap = document.FieldIdMap();
    AutosaveThread::Instance().Enqueue(std::move(task));
}

} // namespace application
