#pragma once

// What the output job needs besides the harness: the program's file, message and print dialogs
// answered as a user answers them, and the printed PDF and the page pictures read back with
// poppler-utils and by the lines drawn on a page.

#include "job.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>

namespace joboutput {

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
struct PdfWord {
    QString text;
    QRectF box; // points from the page's top-left corner
};
struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
};
QString Run(const QString& program, const QStringList& arguments);
int PdfPageCount(const QString& pdf);
QList<PdfPage> PdfWords(const QString& pdf);
QImage PdfPageImage(const QString& pdf, int page, int dpi, const QString& pngBase);

// The sheet's outline on a drawn page: the frame lines of the header, the direction block and the
// grid, in the sheet's units from the header's top-left corner, measured by the header's own boxes,
// so a printed page and a picture compare whatever their resolution.
struct SheetOutline {
    double headerRight = 0;
    double headerBottom = 0; // the direction block's bottom line
    double gridTop = 0;
    double gridBottom = 0;
    double gridLeft = 0;
    double gridRight = 0;
    double x0 = 0;
    double y0 = 0;
    double unitsPerPixel = 1;
    bool found = false;
    QString why;
};
SheetOutline OutlineOf(const QImage& picture);
QString Describe(const SheetOutline& outline);

} // namespace joboutput
