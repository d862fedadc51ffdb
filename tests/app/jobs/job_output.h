#pragma once

// What the output job needs besides the harness: the program's file, message and print dialogs
// answered as a user answers them, and the printed PDF and the page pictures read back with
// poppler-utils and by the lines drawn on a page.

#include "job.h"
#include "output/printed_page_reading.h"

#include <QImage>
#include <QList>

namespace joboutput {

// The bytes of a file the job reads, and a file it writes; a failure when the file cannot be.
QByteArray ReadFile(const QString& path);
void WriteFile(const QString& path, const QByteArray& bytes);

// Waits for a visible top-level window of that title; its description.
QJsonObject WaitForTitle(job::Program& app, const QString& title);
bool IsTitleUp(job::Program& app, const QString& title);
// Types the path into the file dialog that is open (or opens next) and ends it with Return.
void AnswerFileDialog(job::Program& app, const QString& path);
// Clicks the enabled push button of that text ("&" left out) in the window of that title.
void ClickButton(job::Program& app, const QString& windowTitle, const QString& text);

struct MessageBox {
    QString title;
    QString text;
};
// Waits for a message box (the notice named by what) and reads its title and text from the screen.
MessageBox WaitForMessageBox(job::Program& app, const QString& what);
// Any message box that is up now (an empty title when none).
MessageBox MessageBoxUp(job::Program& app);

// Opens the Print menu's entry (in the submenu, when given) and prints from its preview to the PDF
// file through the print dialog.
void PrintToPdf(job::Program& app, const QString& entry, const QString& pdf);
// Chooses an entry of a submenu of a menu bar's menu.
void MenuBarSubmenu(job::Program& app, const QString& menu, const QString& submenu, const QString& entry);

// --- reading a PDF -----------------------------------------------------------------------------
using printtest::PdfPage;
using printtest::PdfWord;
QString Run(const QString& program, const QStringList& arguments);
int PdfPageCount(const QString& pdf);
QList<PdfPage> PdfWords(const QString& pdf);
QImage PdfPageImage(const QString& pdf, int page, int dpi, const QString& pngBase);

using printtest::BlockBottomPoints;
using printtest::Describe;
using printtest::DirectionFault;
using printtest::IsDirectionLineNumber;
using printtest::IsDirectionWord;
using printtest::JapaneseDirectionLines;
using printtest::OutlineOf;
using printtest::SheetOutline;

} // namespace joboutput
