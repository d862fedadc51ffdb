/*
 * Checks the filter strings, start paths and results of the open and save file helpers without
 * putting a real dialog on screen. A scripted handler is installed for the lifetime of a local
 * object, records the request and returns a prepared answer. A test therefore creates that object
 * first, calls the helper, and then compares both the returned path and the recorded request.
 */
#include "common/test_main.h"
#include "core/gui/pfile_dialogs.h"
#include "core/gui/pmodal_seams.h"

#include <utility>

namespace {

// Answers one file dialog: records what it was asked with, then plays the user's part (a path,
// and optionally a different filter chosen in the dialog).
class ScriptedFileDialog {
public:
    // Swaps in the scripted handler and keeps the one it replaces. The handler captures this, so
    // the object has to stay at its address while installed.
    ScriptedFileDialog(QString answer, QString chosenFilter = QString())
        : answer(std::move(answer))
        , chosenFilter(std::move(chosenFilter)) {
        previous = vask::SetFileDialogHandler([this](const vask::FileDialogRequest& request) {
            ++calls;
            kind = request.kind;
            directory = request.directory;
            filter = request.filter;
            caption = request.caption;
            // The marker tells a request without a filter pointer apart from one whose filter is
            // an empty string, which one of the save rows expects.
            initialFilter = request.selectedFilter ? *request.selectedFilter : QStringLiteral("<none>");
            // Writing through the pointer is how a filter picked by the user gets back to the
            // helper. The members need this-> because the constructor parameters of the same names
            // hide them.
            if (request.selectedFilter && !this->chosenFilter.isEmpty()) {
                *request.selectedFilter = this->chosenFilter;
            }
            // An empty list stands for a cancelled dialog; otherwise the list holds the one
            // answer.
            return this->answer.isEmpty() ? QStringList() : QStringList{this->answer};
        });
    }
    // Puts the earlier handler back, so one test's script does not answer the next test's dialogs.
    ~ScriptedFileDialog() { vask::SetFileDialogHandler(std::move(previous)); }

    int calls = 0;
    // Starts with a kind that no test here expects, so a handler that was never called fails the
    // kind checks.
    vask::FileDialogRequest::Kind kind = vask::FileDialogRequest::Directory;
    QString directory;
    QString filter;
    QString caption;
    QString initialFilter;

private:
    QString answer;
    QString chosenFilter;
    vask::FileDialogHandler previous;
};

// The order matters: index 0 means jpg and index 1 means png in the tests below, and the filter
// strings list them in this order.
const QStringList ImageExtensions{QStringLiteral("jpg"), QStringLiteral("png")};

} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void filters();
    void openDialog_data();
    void openDialog();
    void openCancelled();
    void saveAddsExtension_data();
    void saveAddsExtension();
    void saveStartFilter_data();
    void saveStartFilter();
};

void TestFileDialogs::filters() {
    QCOMPARE(vask::ExtensionFileFilter(QStringLiteral("xdts")), QStringLiteral("*.xdts"));
    QCOMPARE(vask::CombinedFileFilter(QStringLiteral("XDTS"), {QStringLiteral("xdts")}),
             QStringLiteral("XDTS(*.xdts)"));
    // With several extensions the combined entry comes first and the single ones follow. With one
    // extension the combined entry stands alone, and the save filters have no combined entry.
    QCOMPARE(vask::OpenFileFilters(QStringLiteral("Image"), ImageExtensions),
             QStringLiteral("Image(*.jpg *.png);;*.jpg;;*.png"));
    QCOMPARE(vask::OpenFileFilters(QStringLiteral("XDTS"), {QStringLiteral("xdts")}), QStringLiteral("XDTS(*.xdts)"));
    QCOMPARE(vask::SaveFileFilters(ImageExtensions), QStringLiteral("*.jpg;;*.png"));
    QCOMPARE(vask::SaveFileFilters({}), QString());
}

void TestFileDialogs::openDialog_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("initialFilter");
    QTest::newRow("negative index selects the combined filter") << -1 << "Image(*.jpg *.png)";
    QTest::newRow("index selects that extension") << 1 << "*.png";
    // The valid indexes are 0 and 1, so 2 is the first one past the end and is treated like -1.
    QTest::newRow("index past the list selects the combined filter") << 2 << "Image(*.jpg *.png)";
}

void TestFileDialogs::openDialog() {
    QFETCH(int, index);
    QFETCH(QString, initialFilter);
    ScriptedFileDialog dialog(QStringLiteral("/work/pic.PNG"));
    const QString path =
        vask::GetOpenFileNameInLatestDir(QStringLiteral("Open"), QStringLiteral("/work"), QStringLiteral("pic.png"),
                                         QStringLiteral("Image"), ImageExtensions, index, nullptr);
    QCOMPARE(path, QStringLiteral("/work/pic.PNG")); // returned unchanged
    QCOMPARE(dialog.calls, 1);
    QCOMPARE(int(dialog.kind), int(vask::FileDialogRequest::OpenFile));
    QCOMPARE(dialog.caption, QStringLiteral("Open"));
    // The start path joins directory and file name with a slash, so the dialog opens with the name
    // filled in.
    QCOMPARE(dialog.directory, QStringLiteral("/work/pic.png"));
    QCOMPARE(dialog.filter, QStringLiteral("Image(*.jpg *.png);;*.jpg;;*.png"));
    QCOMPARE(dialog.initialFilter, initialFilter);
}

void TestFileDialogs::openCancelled() {
    // Braces are needed: with parentheses the line would declare a function instead of an object.
    ScriptedFileDialog dialog{QString()};
    QVERIFY(vask::GetOpenFileNameInLatestDir(QStringLiteral("Open"), QStringLiteral("/work"), QString(),
                                             QStringLiteral("XDTS"), {QStringLiteral("xdts")}, -1, nullptr)
                .isEmpty());
    // The slash is added even when there is no file name.
    QCOMPARE(dialog.directory, QStringLiteral("/work/"));
}

void TestFileDialogs::saveAddsExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosenFilter");
    QTest::addColumn<QString>("result");
    // The test passes index 1, so the filter is "*.png" unless the row changes it in the dialog.
    QTest::newRow("missing extension is added") << "/out/page"
                                                << ""
                                                << "/out/page.png";
    QTest::newRow("extension in another case stays") << "/out/page.PNG"
                                                     << ""
                                                     << "/out/page.PNG";
    // The extension is appended, not replaced: "/out/page.jpg" does not end in ".png", so it
    // becomes "/out/page.jpg.png".
    QTest::newRow("other extension gets the filter's") << "/out/page.jpg"
                                                       << ""
                                                       << "/out/page.jpg.png";
    // The extension follows the filter as it stands after the dialog: starting from "*.png", the
    // choice of "*.jpg" gives "/out/page.jpg".
    QTest::newRow("filter changed in the dialog") << "/out/page"
                                                  << "*.jpg"
                                                  << "/out/page.jpg";
    QTest::newRow("cancelled appends nothing") << ""
                                               << ""
                                               << "";
}

void TestFileDialogs::saveAddsExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, chosenFilter);
    QFETCH(QString, result);
    ScriptedFileDialog dialog(typed, chosenFilter);
    QCOMPARE(vask::GetSaveFileNameInLatestDir(QStringLiteral("Save"), QStringLiteral("/out"), QStringLiteral("page"),
                                              ImageExtensions, 1, nullptr),
             result);
    QCOMPARE(int(dialog.kind), int(vask::FileDialogRequest::SaveFile));
    QCOMPARE(dialog.directory, QStringLiteral("/out/page"));
    QCOMPARE(dialog.filter, QStringLiteral("*.jpg;;*.png"));
    // Holds in the row that changes the filter too, because the handler records the value before
    // overwriting it.
    QCOMPARE(dialog.initialFilter, QStringLiteral("*.png"));
}

void TestFileDialogs::saveStartFilter_data() {
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("initialFilter");
    QTest::addColumn<QString>("result");
    QTest::newRow("first extension") << ImageExtensions << 0 << "*.jpg"
                                     << "/out/a.jpg";
    // Unlike the open helper, which falls back to its combined filter, saving falls back to index
    // 0, so that there is a definite extension to add.
    QTest::newRow("index past the list falls back to the first") << ImageExtensions << 5 << "*.jpg"
                                                                 << "/out/a.jpg";
    QTest::newRow("negative index falls back to the first") << ImageExtensions << -1 << "*.jpg"
                                                            << "/out/a.jpg";
    QTest::newRow("no extensions: nothing selected or added") << QStringList() << 0 << ""
                                                              << "/out/a";
}

void TestFileDialogs::saveStartFilter() {
    QFETCH(QStringList, extensions);
    QFETCH(int, index);
    QFETCH(QString, initialFilter);
    QFETCH(QString, result);
    ScriptedFileDialog dialog(QStringLiteral("/out/a"));
    QCOMPARE(vask::GetSaveFileNameInLatestDir(QStringLiteral("Save"), QStringLiteral("/out"), QString(), extensions,
                                              index, nullptr),
             result);
    QCOMPARE(dialog.initialFilter, initialFilter);
}

LUMO_TEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"
