/*
 * Provides a file command host for import tests that needs no window: it owns a real document,
 * answers queries from public fields the test can set, and logs the calls made on it as short
 * strings. A test runs a command against the host and then compares the log with one of the two
 * expected lists, so both the wording and the order of the entries matter. Document,
 * IsSingleMainColumnSelection and CurrentCell leave no entry in the log.
 */
#pragma once

#include "formats/commands/file_command_host.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

namespace importtest {

// Stands in for the document holder, the application shell, the grid and the header view; records
// every call in order. Its commit pushes the undo snapshot as the document holder does.
class RecordingHost : public application::FileCommandHost {
public:
    vask::LumoDocument& Document() override { return document; }
    void CommitEdit() override {
        calls << QStringLiteral("commit");
        document.PushTimeTableUndo();
    }
    // Logs the same word as CommitEdit, so the log can't tell the two apart; the difference is
    // that the free texts from before the import go into the undo snapshot.
    void CommitImport(const QVector<QPair<QString, QString>>& freeTextsBefore) override {
        calls << QStringLiteral("commit");
        document.PushTimeTableUndo(freeTextsBefore);
    }
    void NewSheet() override { calls << QStringLiteral("new sheet"); }
    void ShowWorkingFileName(const QString& fileName) override { calls << QStringLiteral("file name ") + fileName; }
    void SetCurrentCell(int column, int frame) override {
        calls << QStringLiteral("current %1 %2").arg(column).arg(frame);
    }
    void RefreshHeader() override { calls << QStringLiteral("refresh header"); }
    void SetTimeTableEnabled(bool on) override { calls << QStringLiteral("enable %1").arg(int(on)); }
    void AppendSheetTab(const QString& name) override { calls << QStringLiteral("append tab ") + name; }
    void SetCurrentTab(int index) override { calls << QStringLiteral("select tab %1").arg(index); }
    void SetCurrentTabText(const QString& text) override { calls << QStringLiteral("tab text ") + text; }
    void RefreshWhiteBoard() override { calls << QStringLiteral("white board"); }
    bool IsSingleMainColumnSelection() override { return selectionInMainTrack; }
    // Always reports a cell, and always in frame 0; only the column can be set by the test.
    bool CurrentCell(int& column, int& frame) override {
        column = currentColumn;
        frame = 0;
        return true;
    }
    void TopLeftCell(int& column, int& frame) override {
        calls << QStringLiteral("top left");
        column = topLeftColumn;
        frame = topLeftFrame;
    }
    // Copies the duration and the clipboard text at the moment of the paste, since either may be
    // changed again before the test looks. Reading the clipboard needs a QGuiApplication.
    void PasteAt(int column, int row) override {
        calls << QStringLiteral("paste %1 %2").arg(column).arg(row);
        durationAtPaste = document.DurationFrames();
        clipboardAtPaste = QGuiApplication::clipboard()->text();
    }
    void ReloadTimeTable() override { calls << QStringLiteral("reload"); }
    void RebuildHeader() override { calls << QStringLiteral("header"); }

    // The calls of an import's preparation and finish into an existing time table.
    QStringList ImportIntoExistingTable(const QString& tableName) const {
        return {QStringLiteral("top left"),    QStringLiteral("reload"),
                QStringLiteral("white board"), QStringLiteral("tab text ") + tableName,
                QStringLiteral("commit"),      QStringLiteral("header")};
    }
    // The same for a sheet without time tables, whose first one is made.
    QStringList ImportIntoNewTable(const QString& tableName) const {
        // Unlike the list for an existing table, this one has no commit entry, and it starts with
        // enabling the table and adding and selecting its tab.
        return {QStringLiteral("enable 1"),
                QStringLiteral("append tab sheet1"),
                QStringLiteral("select tab 0"),
                QStringLiteral("top left"),
                QStringLiteral("reload"),
                QStringLiteral("white board"),
                QStringLiteral("tab text ") + tableName,
                QStringLiteral("header")};
    }

    vask::LumoDocument document{100, 300, {0, 1, 2, 3, 4, 5}, vask::FieldIdMap};
    QStringList calls;
    bool selectionInMainTrack = true;
    int currentColumn = 0;
    int topLeftColumn = 3;
    int topLeftFrame = 5;
    // Stays at -1 until PasteAt runs, so a test can tell that no paste took place.
    int durationAtPaste = -1;
    QString clipboardAtPaste;
};

} // namespace importtest
