#pragma once

#include <QPair>
#include <QString>
#include <QVector>

#include <memory>

namespace vask {
class LumoDocument;
}

namespace application {

// Owns the one document of the process and ends every completed edit: the commit counts the edit
// for autosave, then pushes the undo snapshot of what was edited. The document object is never
// replaced, so a pointer from CurrentDocument stays valid for the whole run.
//
// Used on the GUI thread only; the autosave worker gets its own copy of the sheets.
class DocumentHolder {
public:
    static DocumentHolder& Instance();

    DocumentHolder();
    ~DocumentHolder();
    DocumentHolder(const DocumentHolder&) = delete;
    DocumentHolder& operator=(const DocumentHolder&) = delete;

    vask::LumoDocument* Document() const { return document.get(); }
    // Edits committed since the last autosave (or since autosave was last found off).
    int EditCount() const { return editCount; }

    // Ends one edit of the current time table; without a current time table only the count runs.
    // Memo pictures the edit drew are then encoded on a thread of their own for the next save.
    static void CommitEdit();
    // The same for an import, which may also have replaced the sheet's free texts (they were
    // freeTextsBefore): one step, whose undo gives them back with the table.
    static void CommitImport(const QVector<QPair<QString, QString>>& freeTextsBefore);
    // Ends one edit of the current sheet's header.
    static void CommitHeaderEdit();
    // One empty sheet, no time table; the autosave count starts again. The caller adds the first
    // time table.
    static void ResetDocument();
    // The current time table's dummy frame counts, or the default settings without one.
    static int HeadDummyKomas();
    static int FootDummyKomas();

    // Reads "AppIsAutoSave" and "AppAutosaveInterval" at every call, so a changed preference acts
    // on the next edit. An interval of 1 or less autosaves on every commit.
    static void CountEditForAutosave();
    // Copies every sheet and queues the copy for the autosave worker; returns at once.
    static void Autosave();

private:
    // Hands copies of the current time table and sheet header to PreparedPictures.
    static void PrepareCommittedPictures();

    std::unique_ptr<vask::LumoDocument> document;
    int editCount = 0;
};

// The document of the process; never null.
vask::LumoDocument* CurrentDocument();

} // namespace application
