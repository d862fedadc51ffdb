/*
 * Runs the layer rules against the project's own sources and checks the rules themselves on small
 * made-up trees. sourcesKeepTheLayers is the check on the real code; the other tests make sure
 * that it would notice a breach. They pin the order of the layers, the target given to sample
 * paths, and the number of violations that one added file causes in a temporary tree.
 */
#include "common/test_main.h"
#include "layer_rules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The Qt widget headers: every header of the QtWidgets include folder.
QStringList WidgetHeaders() {
    // The folder comes from a macro that must expand to a string literal. The file names found
    // there are the class names that LayerViolations compares with its captured includes.
    return QDir(QStringLiteral(QT_WIDGETS_INCLUDE_DIR)).entryList({QStringLiteral("Q*")}, QDir::Files);
}

// Creates missing parent folders and replaces a file already at that path. The file is closed on
// return, so its text is on disk before the tree is scanned. QVERIFY returns from the function it
// stands in, which is why this returns void; a failure here is recorded but leaves only this
// helper.
void WriteSource(const QDir& root, const QString& path, const QByteArray& text) {
    QVERIFY(root.mkpath(QFileInfo(root.filePath(path)).path()));
    QFile file(root.filePath(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestLayerIncludes : public QObject {
    Q_OBJECT

private slots:
    void sourcesKeepTheLayers();
    void sharedDataLiesBelowTheViews();
    void targetsOfFiles_data();
    void targetsOfFiles();
    void rulesOnASmallTree_data();
    void rulesOnASmallTree();
};

// Passes only with an empty list; otherwise the message shows the violations one to a line, with
// file and line number.
void TestLayerIncludes::sourcesKeepTheLayers() {
    const QStringList violations = structuretest::LayerViolations(QStringLiteral(LUMO_SOURCE_DIR), WidgetHeaders());
    QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
}

// The settings have to rank above the model they may use and below the views that share them: 2 <
// 4 < 5 to 7.
void TestLayerIncludes::sharedDataLiesBelowTheViews() {
    const int settings = structuretest::LayerOf(QStringLiteral("lumo_settings"));
    QVERIFY(settings > structuretest::LayerOf(QStringLiteral("lumo_model")));
    for (const char* view : {"lumo_paint", "lumo_timetable", "lumo_output", "lumo_header", "lumo_app"}) {
        // A view missing from the layer table ranks at -1 and so fails here, and the message names
        // it.
        QVERIFY2(structuretest::LayerOf(QLatin1String(view)) > settings, view);
    }
}

// The paths are plain text for TargetOf, and no file is opened. The rows cover the cases where the
// first folder alone does not decide: the framework's areas with and without include/, the
// commands within formats, and main.cpp within app.
void TestLayerIncludes::targetsOfFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("target");
    QTest::newRow("framework text") << "vaskLib/src/core/text/text_catalogue.cpp"
                                    << "vask_core";
    QTest::newRow("framework public prefs header") << "vaskLib/src/include/core/prefs/pprefinfo.h"
                                                   << "vask_core";
    QTest::newRow("framework platform body") << "vaskLib/src/platform/linux/process_linux.cpp"
                                             << "vask_core";
    QTest::newRow("framework windows") << "vaskLib/src/include/core/windows/pmain_window.h"
                                       << "vask";
    QTest::newRow("file commands") << "formats/commands/lumo_load.cpp"
                                   << "lumo_file_commands";
    QTest::newRow("converter") << "formats/plumo_json_converter.cpp"
                               << "lumo_formats";
    QTest::newRow("shared data") << "settings/pref_keys.h"
                                 << "lumo_settings";
    QTest::newRow("framework widgets") << "vaskLib/src/include/core/widgets/common_button.h"
                                       << "vask";
    QTest::newRow("main") << "app/main.cpp"
                          << "GavoDigitalTimeSheet";
    QTest::newRow("controller") << "app/lumo_app.h"
                                << "lumo_app";
    QTest::newRow("outside the layers") << "tests/common/test_main.h"
                                        << "";
}

void TestLayerIncludes::targetsOfFiles() {
    QFETCH(QString, path);
    QFETCH(QString, target);
    QCOMPARE(structuretest::TargetOf(path), target);
}

// Each row adds one file to the tree built in the test and gives the number of violations expected
// in the whole tree. Rows expecting 0 matter as much as the others, since they show that allowed
// includes are not reported.
void TestLayerIncludes::rulesOnASmallTree_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("violations");
    // Shared by three rows that start from layers 5, 3 and 4; each of them reaches up to lumo_app
    // at 7.
    const QByteArray upward = "#include \"app/lumo_app.h\"\n";
    QTest::newRow("downward include") << "app/other.cpp" << QByteArray("#include \"model/lumo_document.h\"\n") << 0;
    QTest::newRow("file commands up into the shell") << "formats/commands/load.cpp" << upward << 1;
    QTest::newRow("reader up into the shell") << "formats/load.cpp" << upward << 1;
    QTest::newRow("shared data up into the shell") << "settings/table.cpp" << upward << 1;
    // The same include appears in two rows: settings must stay free of widgets and counts 1, app
    // may use them and counts 0.
    QTest::newRow("widget header in the shared data")
        << "settings/table.cpp" << QByteArray("#include <QPushButton>\n") << 1;
    QTest::newRow("widget header in the shell") << "app/window.cpp" << QByteArray("#include <QPushButton>\n") << 0;
    // Two violations, because paint/canvas.h in the basic tree already includes output/page.h. The
    // new file closes the knot and both includes are reported.
    QTest::newRow("same layer both ways") << "output/page.cpp" << QByteArray("#include \"paint/canvas.h\"\n") << 2;
    // The grid ranks at 5 and the header at 6, so this direction is upward, while the next row
    // goes down and is allowed.
    QTest::newRow("grid up into the header")
        << "timetable/strip.cpp" << QByteArray("#include \"header/header_button.h\"\n") << 1;
    QTest::newRow("header down into the grid")
        << "header/view.cpp" << QByteArray("#include \"timetable/grid.h\"\n") << 0;
}

void TestLayerIncludes::rulesOnASmallTree() {
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(int, violations);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    // The included files have to exist, even if nearly empty: an include that leads to no file is
    // passed over and would never count.
    WriteSource(root, QStringLiteral("app/lumo_app.h"), "#pragma once\n");
    WriteSource(root, QStringLiteral("model/lumo_document.h"), "#pragma once\n");
    WriteSource(root, QStringLiteral("timetable/grid.h"), "#pragma once\n");
    WriteSource(root, QStringLiteral("header/header_button.h"), "#pragma once\n");
    // The only include of the basic tree, sideways within layer 5. Being one-way it causes no
    // violation by itself, so the rows that add nothing wrong still end at 0.
    WriteSource(root, QStringLiteral("paint/canvas.h"), "#include \"output/page.h\"\n");
    WriteSource(root, QStringLiteral("output/page.h"), "#pragma once\n");
    WriteSource(root, file, text);
    // A fixed list of widget headers keeps the expected counts independent of the Qt installation.
    const QStringList found = structuretest::LayerViolations(dir.path(), {QStringLiteral("QPushButton")});
    // Prints the violations found when the count is off, which tells more than two differing
    // numbers.
    QVERIFY2(found.size() == violations, qPrintable(found.join(QLatin1Char('\n'))));
}

LUMO_TEST_MAIN(TestLayerIncludes)
#include "tst_layer_includes.moc"
