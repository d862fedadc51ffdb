#pragma once

#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "header/header_model.h"
#include "header/header_view.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace headertest {

// The application's real texts and settings (test-mode paths, so no app.ini of the user is read).
inline void InitApplication() {
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    application::InitApplicationPreferences(QApplication::palette().color(QPalette::Shadow));
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
}

// The process's document as one sheet with tableCount time tables (the first current); reset again
// when the scope ends.
class FreshSheet {
public:
    explicit FreshSheet(int tableCount = 1) {
        application::DocumentHolder::ResetDocument();
        for (int i = 0; i < tableCount; ++i)
            Document().AddTimeTable(QStringLiteral("t%1").arg(i), 0, -1, 24, 24, false);
        if (tableCount > 0)
            Document().SetCurrentTimeTableIndex(0);
        Document().SetModified(false);
    }
    ~FreshSheet() { application::DocumentHolder::ResetDocument(); }
    FreshSheet(const FreshSheet&) = delete;
    FreshSheet& operator=(const FreshSheet&) = delete;

    vask::LumoDocument& Document() const { return *application::CurrentDocument(); }
};

// How many steps the current time table (or the header) can undo; the history is left as found.
inline int UndoDepth(bool header = false) {
    vask::LumoDocument& document = *application::CurrentDocument();
    int depth = 0;
    while (header ? document.UndoHeader() : document.Undo())
        ++depth;
    for (int i = 0; i < depth; ++i) {
        if (header)
            document.RedoHeader();
        else
            document.Redo();
    }
    return depth;
}

// Answers the next modal dialog or menu: every 10 ms until the work returns true, the work gets
// the active modal widget (or the active popup).
inline void AnswerModal(const std::function<bool(QWidget*)>& work) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, work] {
        QWidget* modal = QApplication::activePopupWidget();
        if (modal == nullptr)
            modal = QApplication::activeModalWidget();
        if (modal != nullptr && work(modal))
            timer->deleteLater();
    });
    timer->start(10);
}

inline QPushButton* ButtonWithText(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The cell editor the view has open, if any.
inline QWidget* OpenCellEditor(application::HeaderView& view) {
    for (QWidget* child : view.viewport()->findChildren<QWidget*>()) {
        if (child->isVisible() &&
            (child->inherits("QSpinBox") || child->inherits("QComboBox") || child->inherits("QPlainTextEdit")))
            return child;
    }
    return nullptr;
}

// A header view shown offscreen at the given size, refreshed from the document.
class ShownHeader {
public:
    explicit ShownHeader(const QSize& size = QSize(1000, 400)) {
        view.resize(size);
        view.Refresh();
        view.show();
        view.activateWindow();
        QApplication::setActiveWindow(&view);
        active = QTest::qWaitForWindowActive(&view);
    }
    application::HeaderView view;
    bool active = false;
    application::HeaderModel& Model() const { return *view.Model(); }
    QModelIndex Index(int row, int column) const { return view.Model()->index(row, column); }

    // Makes the cell current and opens its editor with Return; the editor's focus widget.
    QWidget* OpenEditor(int row, int column) {
        view.setCurrentIndex(Index(row, column));
        QTest::keyClick(&view, Qt::Key_Return);
        return QApplication::focusWidget();
    }
    // Opens the cell's editor, replaces its text by typing, and closes it with Return; the
    // follow-ups the view posts run before it returns.
    void Type(int row, int column, const QString& text) {
        QWidget* editor = OpenEditor(row, column);
        QVERIFY(editor != nullptr && editor != &view);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

} // namespace headertest
