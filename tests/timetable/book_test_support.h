#pragma once

#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "core/windows/pwindow_manager.h"
#include "grid_test_support.h"
#include "model/lumo_constants.h"
#include "model/time_sheet_settings.h"
#include "timetable/book_info_text_edit_dialog.h"
#include "timetable/book_info_widget.h"
#include "timetable/time_table_header.h"
#include "timetable/time_table_view.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace booktest {

const QString HistoryKind = QStringLiteral("InputHistoryBookInfo");

// The settings the grid, its header and the book strip read, the book history kind and the texts
// of the book dialogs, with the application's defaults, under a fresh application name. Autosave
// is off, so commits only push undo steps.
inline void InitPreferences(const QString& appName) {
    QMap<QString, vask::PrefEntry> settings;
    vask::RegisterTimeSheetSettings(settings);
    const QColor frame(100, 121, 123);
    const QColor pale(134, 162, 164);
    // clang-format off
    const QList<QPair<QString, vask::PrefEntry>> app = {
        {"AppIsOnionSkin",             {false, QMetaType::Bool, true}},
        {"AppBackgoundColor",          {vask::DefaultBackgroundColor, QMetaType::QColor, true}},
        {"AppPageCntType",             {0, QMetaType::Int, true}},
        {"AppTimeTablePerScale",       {100, QMetaType::Int, true}},
        {"AppIsHideCellField",         {false, QMetaType::Bool, false}},
        {"AppAutosaveInterval",        {10, QMetaType::Int, true}},
        {"AppStyleTextPen",            {gridtest::StylePen(Qt::black, 1), QMetaType::QPen, false}},
        {"AppStyleFrameSecondTextPen", {gridtest::StylePen(frame, 1), QMetaType::QPen, false}},
        {"AppStyleFrame1Pen",          {gridtest::StylePen(frame, 1), QMetaType::QPen, false}},
        {"AppStyleFrame2Pen",          {gridtest::StylePen(frame, 2), QMetaType::QPen, false}},
        {"AppStyleFramePale1Pen",      {gridtest::StylePen(pale, 1), QMetaType::QPen, false}},
        {"AppStyleFramePaleDash1Pen",  {gridtest::StylePen(pale, 1), QMetaType::QPen, false}},
    };
    // clang-format on
    for (const auto& entry : app)
        settings.insert(entry.first, entry.second);
    QMap<QString, vask::InputHistory> histories;
    histories.insert(HistoryKind, vask::InputHistory{{}, QStringLiteral("EditBookInfo"), 30, true});
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    prefs.Init(appName, {{QStringLiteral("LatestPathLumo"), QString()}}, {}, QStringLiteral("LatestPathLumo"), {},
               histories, settings);
    prefs.SetAutoSave(false);
}

inline void InitTexts() {
    gridtest::InitTexts();
    vask::TextCatalogue& texts = vask::TextCatalogue::Instance();
    // clang-format off
    texts.Add(QStringLiteral("EditBookInfo"), QStringLiteral("ブック情報編集"), QStringLiteral("Edit book data"));
    texts.Add(QStringLiteral("BookName"),     QStringLiteral("ブック名"),       QStringLiteral("Book name"));
    texts.Add(QStringLiteral("BookEnd"),      QStringLiteral("最後"),           QStringLiteral("End"));
    texts.Add(QStringLiteral("AddBook"),      QStringLiteral("ブック追加"),     QStringLiteral("Add book"));
    texts.Add(QStringLiteral("EditBook"),     QStringLiteral("ブック編集"),     QStringLiteral("Edit book"));
    // clang-format on
}

// The grid as the main window shows it: the book strip above the view in one column.
class GridWindow {
public:
    explicit GridWindow(const QSize& size = QSize(1200, 500)) {
        window.resize(size);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        view = new application::TimeTableView(&window);
        view->AddToLayout(layout);
        view->ReloadTimeTable();
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        strip = window.findChild<application::BookInfoWidget*>();
        header = qobject_cast<application::TimeTableHeader*>(view->horizontalHeader());
    }

    // Lays the grid out again after the test changed the document behind it.
    void Reload() const {
        view->ReloadTimeTable();
        QCoreApplication::processEvents();
    }

    QWidget window;
    application::TimeTableView* view = nullptr;
    application::BookInfoWidget* strip = nullptr;
    application::TimeTableHeader* header = nullptr;
    bool exposed = false;
};

// The top-level dialog of the given type that is showing, or null.
template <typename Dialog>
Dialog* ShownDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<Dialog*>(widget);
        if (dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

inline QPushButton* ButtonNamed(QWidget* parent, const QString& text) {
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

using Answer = std::function<void(application::BookInfoTextEditDialog*)>;

// What a single-book dialog showed when it opened.
struct Seen {
    QString title;
    QString text;
    QStringList items;
    bool hasDelete = false;
};

// Answers the single-book dialogs that open while it lives, one answer per dialog in turn; a
// dialog beyond the answers is cancelled, so an unexpected one never blocks a test.
class TextDialogPlayer : public QObject {
public:
    explicit TextDialogPlayer(QList<Answer> answers = {})
        : answers(std::move(answers)) {
        connect(&timer, &QTimer::timeout, this, [this] { Poll(); });
        timer.start(10);
    }

    QList<Seen> seen;

private:
    void Poll() {
        application::BookInfoTextEditDialog* dialog = ShownDialog<application::BookInfoTextEditDialog>();
        if (dialog == nullptr || handled.contains(dialog))
            return;
        handled.insert(dialog);
        auto* combo = dialog->findChild<vask::PFilteringComboBox*>();
        QStringList items;
        for (int item = 0; item < combo->count(); ++item)
            items.append(combo->itemText(item));
        seen.append({dialog->windowTitle(), combo->currentText(), items,
                     ButtonNamed(dialog, QStringLiteral("Delete")) != nullptr});
        const Answer answer = answers.isEmpty() ? Answer([](application::BookInfoTextEditDialog* d) { d->reject(); })
                                                : answers.takeFirst();
        answer(dialog);
    }

    QList<Answer> answers;
    QSet<QObject*> handled;
    QTimer timer;
};

inline Answer TypeAndOk(const QString& text) {
    return [text](application::BookInfoTextEditDialog* dialog) {
        QLineEdit* edit = dialog->findChild<vask::PFilteringComboBox*>()->lineEdit();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        QTest::mouseClick(ButtonNamed(dialog, QStringLiteral("OK")), Qt::LeftButton);
    };
}

inline Answer Press(const QString& button) {
    return [button](application::BookInfoTextEditDialog* dialog) {
        QTest::mouseClick(ButtonNamed(dialog, button), Qt::LeftButton);
    };
}

// Starts the window manager's area, which runs the single-book dialog.
inline void UseSingleWindowArea() {
    vask::PWindowManager::Instance().SetAreaType(vask::PWindowManager::SingleWindowArea);
}

} // namespace booktest
