#include "common/test_main.h"
#include "layer_rules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using structuretest::Knot;

namespace {

// The Qt widget headers: every header of the QtWidgets include folder.
QStringList WidgetHeaders() {
    return QDir(QStringLiteral(QT_WIDGETS_INCLUDE_DIR)).entryList({QStringLiteral("Q*")}, QDir::Files);
}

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
    void rootNamesItsKnots();
    void targetsOfFiles_data();
    void targetsOfFiles();
    void rulesOnASmallTree_data();
    void rulesOnASmallTree();
};

void TestLayerIncludes::sourcesKeepTheLayers() {
    QFile cmake(QStringLiteral(LUMO_SOURCE_DIR "/CMakeLists.txt"));
    QVERIFY(cmake.open(QIODevice::ReadOnly));
    const QStringList violations = structuretest::LayerViolations(
        QStringLiteral(LUMO_SOURCE_DIR), structuretest::KnotsIn(QString::fromUtf8(cmake.readAll())), WidgetHeaders());
    QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
}

void TestLayerIncludes::rootNamesItsKnots() {
    QFile cmake(QStringLiteral(LUMO_SOURCE_DIR "/CMakeLists.txt"));
    QVERIFY(cmake.open(QIODevice::ReadOnly));
    const QVector<Knot> knots = structuretest::KnotsIn(QString::fromUtf8(cmake.readAll()));
    for (const Knot& knot : knots) {
        QVERIFY2(structuretest::LayerOf(knot.from) >= 0, qPrintable(knot.from));
        QVERIFY2(structuretest::LayerOf(knot.to) >= structuretest::LayerOf(knot.from), qPrintable(knot.to));
        QVERIFY2(QFile::exists(QStringLiteral(LUMO_SOURCE_DIR "/") + knot.header), qPrintable(knot.header));
        QCOMPARE(structuretest::TargetOf(knot.header), knot.to);
    }
}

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
    QTest::newRow("defaults") << "app/defaults/pref_keys.h"
                              << "lumo_app_defaults";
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

void TestLayerIncludes::rulesOnASmallTree_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("knots");
    QTest::addColumn<int>("violations");
    const QByteArray upward = "#include \"app/lumo_app.h\"\n";
    const QString knot = QStringLiteral("lumo_knot(lumo_file_commands lumo_app app/lumo_app.h)\n");
    QTest::newRow("downward include") << "app/other.cpp" << QByteArray("#include \"model/lumo_document.h\"\n")
                                      << QString() << 0;
    QTest::newRow("upward include without a knot") << "formats/commands/load.cpp" << upward << QString() << 1;
    QTest::newRow("upward include through the knot") << "formats/commands/load.cpp" << upward << knot << 0;
    QTest::newRow("upward include past the knot's header")
        << "formats/commands/load.cpp" << QByteArray("#include \"app/other.h\"\n") << knot << 1;
    QTest::newRow("knot of other targets") << "formats/load.cpp" << upward << knot << 1;
    QTest::newRow("widget header in the defaults")
        << "app/defaults/table.cpp" << QByteArray("#include <QPushButton>\n") << QString() << 1;
    QTest::newRow("widget header in the shell")
        << "app/window.cpp" << QByteArray("#include <QPushButton>\n") << QString() << 0;
    QTest::newRow("same layer both ways")
        << "output/page.cpp" << QByteArray("#include \"paint/canvas.h\"\n") << QString() << 2;
    const QByteArray button = "#include \"header/common_button.h\"\n";
    QTest::newRow("grid up into the header without a knot") << "timetable/strip.cpp" << button << QString() << 1;
    QTest::newRow("grid up into the header through the knot")
        << "timetable/strip.cpp" << button
        << QStringLiteral("lumo_knot(lumo_timetable lumo_header header/common_button.h)\n") << 0;
    QTest::newRow("header down into the grid")
        << "header/view.cpp" << QByteArray("#include \"timetable/grid.h\"\n") << QString() << 0;
}

void TestLayerIncludes::rulesOnASmallTree() {
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QString, knots);
    QFETCH(int, violations);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    WriteSource(root, QStringLiteral("app/lumo_app.h"), "#pragma once\n");
    WriteSource(root, QStringLiteral("app/other.h"), "#pragma once\n");
    WriteSource(root, QStringLiteral("model/lumo_document.h"), "#pragma once\n");
    WriteSource(root, QStringLiteral("timetable/grid.h"), "#pragma once\n");
    WriteSource(root, QStringLiteral("header/common_button.h"), "#pragma once\n");
    WriteSource(root, QStringLiteral("paint/canvas.h"), "#include \"output/page.h\"\n");
    WriteSource(root, QStringLiteral("output/page.h"), "#pragma once\n");
    WriteSource(root, file, text);
    const QStringList found =
        structuretest::LayerViolations(dir.path(), structuretest::KnotsIn(knots), {QStringLiteral("QPushButton")});
    QVERIFY2(found.size() == violations, qPrintable(found.join(QLatin1Char('\n'))));
}

LUMO_TEST_MAIN(TestLayerIncludes)
#include "tst_layer_includes.moc"
