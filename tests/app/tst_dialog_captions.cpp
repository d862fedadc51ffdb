// Every dialog and tool window of the program, opened in Japanese and in English over the real
// main window: no caption, label or column heading is cut, and none shows the other language.
#include "app/gavo_digital_time_sheet.h"
#include "common/shown_texts.h"
#include "common/test_main.h"
#include "core/dialogs/pinput_history_edit_dialog.h"
#include "core/dialogs/pmodeless_dialog_base.h"
#include "core/dialogs/pshortcut_key_edit_dialog.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pselect_radio_dialog.h"
#include "core/widgets/pspin_value_dialog.h"
#include "core/widgets/pversion_dialog.h"
#include "core/windows/pwindow_manager.h"
#include "formats/commands/xdts_for_cell_cut_name_format_edit_dialog.h"
#include "formats/document_holder.h"
#include "header/combined_cut_order_edit_dialog.h"
#include "header/composite_slip_dialog.h"
#include "header/dpi_edit_dialog.h"
#include "header/dummy_komas_num_edit_dialog.h"
#include "header/free_key_texts_edit_dialog.h"
#include "header/images_num_dialog.h"
#include "header/time_table_name_dialog.h"
#include "header/timetable_list_view_dialog.h"
#include "header/work_slip_dialog.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "output/conte_setting_dialog.h"
#include "paint/memo_tool_dialog.h"
#include "paint/white_board.h"
#include "settings/application_texts.h"
#include "settings/pref_keys.h"
#include "timetable/book_info_edit_dialog.h"
#include "timetable/book_info_text_edit_dialog.h"
#include "timetable/camera_text_edit_dialog.h"
#include "timetable/camera_work_dialog.h"
#include "timetable/cell_move_point_dialog.h"
#include "timetable/layer_name_edit_dialog.h"
#include "timetable/search_dialog.h"
#include "timetable/select_koma_dialog.h"
#include "timetable/sound_dialog.h"
#include "timetable/ten_key_dialog.h"
#include "timetable/ten_key_edit_dialog.h"

#include <QPixmap>

#include <algorithm>
#include <functional>

using application::CurrentDocument;
using vask::TextCatalogue;
using vask::Tr;

namespace {

using Factory = std::function<QDialog*(QWidget* parent)>;

// One line of the table: the name goes into the test's row name, and make builds a new dialog on
// the given parent, which the caller has to delete.
struct DialogRow {
    const char* name;
    Factory make;
};

// The dialogs with the arguments their commands give them.
const QList<DialogRow>& Dialogs() {
    // clang-format off
    static const QList<DialogRow> rows = {
        {"shortcut key editor",        [](QWidget* p) { return new vask::PShortcutKeyEditDialog(true, p); }},
        {"input history editor",       [](QWidget* p) { return new vask::PInputHistoryEditDialog(p); }},
        {"version box",                [](QWidget* p) {
             // Tr runs inside the factory, not when the static table is built. The table is built
             // once and serves both languages, so texts translated outside the lambdas would stay
             // in the language of the first call.
             return new vask::PVersionDialog(Tr(QStringLiteral("Title")), Tr(QStringLiteral("DefVersion")),
                                             QStringLiteral("Copyright"), QStringLiteral("https://example.org"),
                                             QString(), QPixmap(), QPixmap(), p); }},
        {"autosave interval",          [](QWidget* p) {
             return new vask::PSpinValueDialog(Tr(QStringLiteral("MenuEditAutosaveInterval")), true,
                                               Tr(QStringLiteral("AutosaveInterval")), 5, 1, 20, 1, p); }},
        {"repeat count",               [](QWidget* p) {
             return new vask::PSpinValueDialog(Tr(QStringLiteral("RepeatEditOn")), true,
                                               Tr(QStringLiteral("RepeatCount")), 1, 1, 10, 1, p); }},
        {"picture kind on save",       [](QWidget* p) {
             QStringList items;
             // The choices are translated one by one here, so the dialog receives finished texts
             // and not keys.
             for (const char* key : {"MenuOutputJpeg", "MenuOutputPng", "MenuSeparateOutputPng"})
                 items.append(Tr(QString::fromLatin1(key)));
             return new vask::PSelectRadioDialog(Tr(QStringLiteral("MenuSelectOutputImageTypeWhenSaving")), items, 0,
                                                 p); }},
        {"move to frame",              [](QWidget* p) {
             return new application::SelectKomaDialog(Tr(QStringLiteral("MoveToKoma")), 1, 1, 144, p); }},
        {"camera work",                [](QWidget* p) {
             application::CameraWorkInfo info;
             info.code = 3;
             return new application::CameraWorkDialog(QModelIndex(), {}, info, 100, 24, false, p); }},
        {"camera instruction",         [](QWidget* p) {
             return new application::CameraTextEditDialog(QString(), QModelIndex(), {}, false, p); }},
        {"dialogue",                   [](QWidget* p) {
             return new application::SoundDialog(QString(), QString(), 100, 24, QModelIndex(), {}, p); }},
        {"cel move points",            [](QWidget* p) {
             return new application::CellMovePointDialog(0, 1, QModelIndex(), {}, false, p); }},
        {"layer name",                 [](QWidget* p) {
             return new application::LayerNameEditDialog({QStringLiteral("A")}, QStringLiteral("A"),
                                                         vask::LumoColumn(), p); }},
        {"book list editor",           [](QWidget* p) { return new application::BookInfoEditDialog(p); }},
        {"book name",                  [](QWidget* p) {
             return new application::BookInfoTextEditDialog(Tr(QStringLiteral("EditBook")), {QStringLiteral("BG")},
                                                            QStringLiteral("BG"), vask::ActionFieldId, 0, 0, true, p); }},
        {"ten-key arrangement",        [](QWidget* p) { return new application::TenKeyEditDialog(p); }},
        {"DPI",                        [](QWidget* p) { return new application::DpiEditDialog(p); }},
        {"drawing counts",             [](QWidget* p) { return new application::ImagesNumDialog(p); }},
        {"combined-cut counts",        [](QWidget* p) { return new application::CombinedCutImagesNumDialog(p); }},
        {"cut order",                  [](QWidget* p) { return new application::CombinedCutOrderEditDialog(p); }},
        {"combined-cut slip",          [](QWidget* p) { return new application::CompositeSlipDialog(p); }},
        {"new time table",             [](QWidget* p) {
             // The same class appears in two rows, one for each mode, so that the texts of both
             // are measured.
             return new application::TimeTableNameDialog(application::TimeTableNameDialog::AddMode, p); }},
        {"copy time table",            [](QWidget* p) {
             return new application::TimeTableNameDialog(application::TimeTableNameDialog::CopyMode, p); }},
        {"free key texts",             [](QWidget* p) { return new application::FreeKeyTextsEditDialog(p); }},
        {"work slip",                  [](QWidget* p) { return new application::WorkSlipDialog(p); }},
        {"dummy frames",               [](QWidget* p) {
             // This dialog is handed the key itself, unlike the spin and radio dialogs above,
             // which are handed the result of Tr.
             return new application::DummyKomasNumEditDialog(24, 24, QStringLiteral("MenuEditDummyKomasNum"), p); }},
        {"release note",               [](QWidget* p) { return new application::ReleaseNoteDialog(p); }},
        {"cut-name format",            [](QWidget* p) {
             return new application::XdtsForCellCutNameFormatEditDialog(QString(), p); }},
        {"storyboard movie settings",  [](QWidget* p) { return new application::ConteSettingDialog(p); }},
        {"search window",              [](QWidget* p) { return new application::SearchDialog(QString(), 10, p); }},
        {"ten-key pad",                [](QWidget* p) { return new application::TenKeyDialog(nullptr, p); }},
        {"memo palette",               [](QWidget* p) { return new application::MemoToolDialog(0, p); }},
        {"white board",                [](QWidget* p) { return new application::WhiteBoard(p); }},
    };
    // clang-format on
    return rows;
}

// The texts of the user's own document the dialogs list: the layer names.
QList<lumotest::ShownText> WithoutLayerNames(QList<lumotest::ShownText> texts) {
    // Layer names belong to the document and not to the catalogue, so they stay the same when the
    // language changes and must not count as foreign text. They are read afresh on each call, from
    // both the action and the cell field.
    QStringList names;
    const vask::LumoDocument& document = *CurrentDocument();
    for (const int fieldId : {vask::ActionFieldId, vask::CellFieldId}) {
        for (int track = 0; track < document.TrackCount(fieldId); ++track)
            names.append(document.TrackName(fieldId, track));
    }
    // Only a text equal to a whole layer name is dropped: with a layer "A", the text "A" goes,
    // while a longer caption containing that letter is still checked. The texts that stay keep
    // their order.
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [&names](const lumotest::ShownText& shown) { return names.contains(shown.text); }),
                texts.end());
    return texts;
}

} // namespace

// All rows share one main window, built once, while each row creates and deletes its own dialog on
// top of it. The language is global state, so it is set at the start of a row and put back after
// it.
class TestDialogCaptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this after every row, also after one that failed, whereas cleanupTestCase runs
    // once at the very end.
    void cleanup();
    void captionsFitAndFollowTheLanguage_data();
    void captionsFitAndFollowTheLanguage();

private:
    // Owned here and used as the parent of every dialog, so a dialog left behind by a row that
    // stopped early is deleted with it.
    std::unique_ptr<application::GavoDigitalTimeSheet> window;
};

void TestDialogCaptions::initTestCase() {
    // The texts are registered and the preferences reset before the window is created, so that its
    // constructor already finds both in place.
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
    ResetApplicationPreferencesForTest();
    window = std::make_unique<application::GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Dialogs in the table work on the current document, and WithoutLayerNames reads its tracks,
    // so the rows need a current time table. The window's start has to have provided one.
    QVERIFY(CurrentDocument()->CurrentTimeTableIndex() >= 0);
}

void TestDialogCaptions::cleanupTestCase() {
    // The window goes before the document is reset, so no widget is left that could still be using
    // the old document.
    window.reset();
    application::DocumentHolder::ResetDocument();
}

void TestDialogCaptions::cleanup() {
    // A failed check returns from the test function at once, so the language is put back here and
    // not at the end of that function.
    TextCatalogue::Instance().SetLanguage(TextCatalogue::English);
}

void TestDialogCaptions::captionsFitAndFollowTheLanguage_data() {
    QTest::addColumn<int>("dialog");
    QTest::addColumn<int>("language");
    // The column holds the position in Dialogs() because an int needs no meta-type registration,
    // as a factory would. Position 0, for example, gives the rows "shortcut key editor, Japanese"
    // and "shortcut key editor, English". newRow copies the name, so the temporary string may go
    // away.
    for (int i = 0; i < Dialogs().size(); ++i) {
        const QByteArray name(Dialogs().at(i).name);
        QTest::newRow((name + ", Japanese").constData()) << i << int(TextCatalogue::Japanese);
        QTest::newRow((name + ", English").constData()) << i << int(TextCatalogue::English);
    }
}

void TestDialogCaptions::captionsFitAndFollowTheLanguage() {
    QFETCH(int, dialog);
    QFETCH(int, language);
    // Must come before make, because the factories translate their arguments while they run.
    TextCatalogue::Instance().SetLanguage(language);
    // A QPointer turns null if the dialog is destroyed on its own, for instance by being set to
    // delete itself on close, and the delete further down then does nothing.
    QPointer<QDialog> shown = Dialogs().at(dialog).make(window.get());
    // A tool window takes its texts when the window manager opens it.
    if (auto* tool = qobject_cast<vask::PModelessDialogBase*>(shown.data()))
        tool->Retranslate();
    // show() returns at once, where exec() would block in an event loop of its own and the texts
    // could not be measured.
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.data()));
    // Lets layout and paint events that are still queued run, so the widgets are measured at their
    // settled sizes.
    QCoreApplication::processEvents();
    // Both lists are gathered while the dialog is on screen, because the second one looks at
    // visible texts and would have nothing to find after hide().
    const QStringList clipped = lumotest::ClippedTexts(shown.data());
    const QStringList foreign = lumotest::TextsInTheOtherLanguage(
        WithoutLayerNames(lumotest::VisibleTexts(shown.data())), TextCatalogue::Instance());
    // The dialog is removed before the checks below. They return on failure, and a dialog still
    // open would lie over the window during the following rows.
    shown->hide();
    delete shown.data();
    // All offending texts are joined into one message, a line for each. If any caption is cut, the
    // function ends here and the language check is not reported for that row.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char('\n'))));
}

// As TestDialogCaptions is declared in this source file, its moc output has to be included after
// the class.
LUMO_TEST_MAIN(TestDialogCaptions)
#include "tst_dialog_captions.moc"
