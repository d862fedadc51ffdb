// The commands that ask where an outside program is, run on the real main window with the toolkit's
// own file dialog: the dialog lists the programs of a folder, which carry no suffix here, and the
// one the user clicks and opens is the one stored.

#include "app/gavo_digital_time_sheet.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/gui/pmodal_seams.h"
#include "core/prefs/pprefinfo.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "main_window_test_support.h"
#include "model/symbol_tokens.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// The list of the dialog's folder, whichever of its two views shows it.
QAbstractItemView* FileList(QFileDialog* dialog) {
    for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
        if (view->isVisible() &&
            (view->objectName() == QLatin1String("listView") || view->objectName() == QLatin1String("treeView")))
            return view;
    }
    return nullptr;
}

QModelIndex Listed(QAbstractItemView* view, const QString& name) {
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
        const QModelIndex index = view->model()->index(row, 0, root);
        if (index.data().toString() == name)
            return index;
    }
    return QModelIndex();
}

QStringList ListedNames(QAbstractItemView* view) {
    QStringList names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names.append(view->model()->index(row, 0, root).data().toString());
    return names;
}

// Types `text` key by key, also characters no key of an ASCII keyboard gives (a checkout under a
// Japanese folder).
void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestProgramDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void programPickedByClickInTheList_data();
    void programPickedByClickInTheList();

private:
    std::unique_ptr<application::GavoDigitalTimeSheet> window;
    vask::FileDialogHandler guard;
};

void TestProgramDialogs::initTestCase() {
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

// The toolkit's own dialog, not the guard every test starts with.
void TestProgramDialogs::init() {
    guard = vask::SetFileDialogHandler({});
}

void TestProgramDialogs::cleanup() {
    vask::SetFileDialogHandler(std::move(guard));
    window.reset();
    application::DocumentHolder::ResetDocument();
}

void TestProgramDialogs::programPickedByClickInTheList_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("program");
    QTest::newRow("the painting program") << application::ShortcutMenuSetClipPath << application::LatestPathClipStudio
                                          << QStringLiteral("CLIPStudioPaint");
    QTest::newRow("After Effects") << application::ShortcutMenuSetAfterEffectsPath
                                   << application::LatestPathAfterEffects << QStringLiteral("afterfx");
}

// The folder is typed into the name box and Return goes into it; the program is clicked in the
// list and the dialog's Open button pressed.
void TestProgramDialogs::programPickedByClickInTheList() {
    QFETCH(QString, command);
    QFETCH(QString, key);
    QFETCH(QString, program);
    ResetApplicationPreferencesForTest();
    QVERIFY(ShowMainWindowForTest(window));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(program);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QString failure;
    bool played = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            failure = QStringLiteral("no file dialog came up");
            return;
        }
        played = true;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->selectAll();
        // The folder's own name first, then the folders before it: typed from its start, the text
        // would name a one-letter folder on the way, which the dialog then keeps selected.
        const QString path = folder.path();
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        TypeText(name, path.mid(slash + 1));
        QTest::keyClick(name, Qt::Key_Home);
        TypeText(name, path.left(slash + 1));
        QTest::keyClick(name, Qt::Key_Return);
        QAbstractItemView* list = FileList(dialog);
        if (list == nullptr || !QTest::qWaitFor([&] { return Listed(list, program).isValid(); }, 5000)) {
            failure = QStringLiteral("the dialog in %1 lists [%2], not %3 (filter %4)")
                          .arg(dialog->directory().path(),
                               list ? ListedNames(list).join(QStringLiteral(", ")) : QStringLiteral("no view"), program,
                               dialog->selectedNameFilter());
            dialog->reject();
            return;
        }
        const QModelIndex item = Listed(list, program);
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(item).center());
        QPushButton* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
        QTest::mouseClick(open, Qt::LeftButton);
    });
    vask::PCommander::Instance().Action(application::CommandLevelMain, command)->trigger();
    QVERIFY2(played && failure.isEmpty(), qPrintable(failure));
    QCOMPARE(vask::PPrefInfo::Instance().LatestFilePath(key), path);
}

LUMO_TEST_MAIN(TestProgramDialogs)
#include "tst_program_dialogs.moc"
