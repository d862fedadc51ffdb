/*
 * Finds includes that break the layering of the source tree by reading the sources as text, line
 * by line. TargetOf maps a path to its build target and LayerOf maps the target to its rank;
 * LayerViolations walks the layered folders, resolves quoted includes to project files and
 * compares the ranks of both ends. Upward includes and widget headers are reported on the spot,
 * while includes between targets of one layer are collected and judged after the walk, when both
 * directions are known. A new target needs a row in Layers and a branch in TargetOf, and a new top
 * folder an entry in LayeredFolders too.
 */
#include "layer_rules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace structuretest {

namespace {

// Bottom to top; targets of one layer may use each other one way only.
// clang-format off
const QHash<QString, int> Layers = {
    {QStringLiteral("vask_core"),             0},
    {QStringLiteral("vask"),                  1},
    {QStringLiteral("lumo_model"),            2},
    {QStringLiteral("lumo_formats"),          3},
    {QStringLiteral("lumo_settings"),         4},
    {QStringLiteral("lumo_paint"),            5},
    {QStringLiteral("lumo_timetable"),        5},
    {QStringLiteral("lumo_output"),           5},
    {QStringLiteral("lumo_file_commands"),    5},
    {QStringLiteral("lumo_header"),           6},
    {QStringLiteral("lumo_app"),              7},
    {QStringLiteral("GavoDigitalTimeSheet"),  8},
};
// clang-format on

const QStringList WidgetFreeTargets = {QStringLiteral("vask_core"), QStringLiteral("lumo_model"),
                                       QStringLiteral("lumo_formats"), QStringLiteral("lumo_settings")};
// The folders whose files are read, relative to the root. TargetOf has to know them as well, since
// a file without a target is passed over.
const QStringList LayeredFolders = {QStringLiteral("vaskLib/src"), QStringLiteral("model"),  QStringLiteral("formats"),
                                    QStringLiteral("settings"),    QStringLiteral("app"),    QStringLiteral("paint"),
                                    QStringLiteral("timetable"),   QStringLiteral("header"), QStringLiteral("output")};

// An include between two targets of the same layer, kept until the walk is over because it is only
// wrong if the opposite direction turns up as well.
struct Include {
    QString file;
    int line;
    QString target;
    // The path found by Resolve, relative to the root, and not the text between the quotes.
    QString included;
    QString includedTarget;
};

// The include as a path relative to the root: beside the including file, from the root, or
// from the framework's public headers; "" when it is none of ours (generated files).
QString Resolve(const QDir& root, const QString& includer, const QString& name) {
    // The order decides when several files fit: a file beside the includer wins, as it does for a
    // quoted include in the usual compilers. For "output/page.h" in paint/canvas.h,
    // paint/output/page.h is tried first, then output/page.h.
    const QStringList candidates = {QFileInfo(includer).path() + QLatin1Char('/') + name, name,
                                    QStringLiteral("vaskLib/src/include/") + name};
    for (const QString& candidate : candidates) {
        // Folds ".." away, so that app/../model/x.h becomes model/x.h; TargetOf looks at the start
        // of the path and would otherwise take it for a file of app.
        const QString clean = QDir::cleanPath(candidate);
        if (QFileInfo(root.filePath(clean)).isFile()) {
            return clean;
        }
    }
    return QString();
}

} // namespace

// Works on the path text alone, so the file need not exist. The path must be relative to the root
// with forward slashes. A blank path gives a blank target, which LayerViolations relies on for
// includes that Resolve could not place.
QString TargetOf(const QString& path) {
    static const QRegularExpression frameworkArea(QStringLiteral("^vaskLib/src/(?:include/)?core/(\\w+)/"));
    if (path.startsWith(QLatin1String("vaskLib/src/platform/"))) {
        return QStringLiteral("vask_core");
    }
    // The optional include/ puts a public header and its body in the same target: both
    // .../include/core/prefs/ and .../core/prefs/ yield the area "prefs".
    const QRegularExpressionMatch area = frameworkArea.match(path);
    if (area.hasMatch()) {
        static const QStringList coreAreas = {QStringLiteral("base"), QStringLiteral("text"), QStringLiteral("prefs"),
                                              QStringLiteral("files"), QStringLiteral("platform")};
        // Areas outside the list fall to the upper framework target, so a new area counts as vask
        // until it is named above.
        return coreAreas.contains(area.captured(1)) ? QStringLiteral("vask_core") : QStringLiteral("vask");
    }
    const QString folder = path.section(QLatin1Char('/'), 0, 0);
    if (folder == QLatin1String("model")) {
        return QStringLiteral("lumo_model");
    }
    if (folder == QLatin1String("formats")) {
        // One folder, two targets: the commands rank at 5 and the rest of formats at 3, so a
        // command may include a reader but not the reverse.
        return path.startsWith(QLatin1String("formats/commands/")) ? QStringLiteral("lumo_file_commands")
                                                                   : QStringLiteral("lumo_formats");
    }
    if (folder == QLatin1String("settings")) {
        return QStringLiteral("lumo_settings");
    }
    if (folder == QLatin1String("app")) {
        // Only main.cpp ranks above the rest of app, so app code that included something of its
        // target would be going upward.
        return path == QLatin1String("app/main.cpp") ? QStringLiteral("GavoDigitalTimeSheet")
                                                     : QStringLiteral("lumo_app");
    }
    if (folder == QLatin1String("paint") || folder == QLatin1String("timetable") || folder == QLatin1String("header") ||
        folder == QLatin1String("output")) {
        // The folder name becomes part of the target name, so the names in Layers have to follow
        // the same pattern.
        return QStringLiteral("lumo_") + folder;
    }
    return QString();
}

// An unlisted target gives -1, below all the layers. Since that compares as a downward include,
// each name TargetOf can return must have a row in Layers.
int LayerOf(const QString& target) {
    return Layers.value(target, -1);
}

QStringList LayerViolations(const QString& rootPath, const QStringList& widgetHeaders) {
    // The raw strings carry the delimiter "re" because the pattern contains a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    static const QRegularExpression ownInclude(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    // Captures the bare class name, so <QPushButton> and <QtWidgets/QPushButton> are both looked
    // up as QPushButton.
    static const QRegularExpression qtInclude(
        QStringLiteral(R"re(^\s*#\s*include\s+<(?:QtWidgets/)?(Q\w+)(?:\.h)?>)re"));
    const QDir root(rootPath);
    QStringList violations;
    QVector<Include> sideways;
    for (const QString& folder : LayeredFolders) {
        QDirIterator files(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = root.relativeFilePath(files.next());
            const QString target = TargetOf(file);
            QFile source(root.filePath(file));
            if (target.isEmpty() || !source.open(QIODevice::ReadOnly | QIODevice::Text)) {
                continue;
            }
            QTextStream stream(&source);
            // The number is advanced in the loop header, so it stays right when a line is left
            // early with continue.
            for (int line = 1; !stream.atEnd(); ++line) {
                const QString text = stream.readLine();
                const QRegularExpressionMatch widget = qtInclude.match(text);
                // The widget rule depends on the including target alone, so it needs neither
                // Resolve nor the layers.
                if (widget.hasMatch() && WidgetFreeTargets.contains(target) &&
                    widgetHeaders.contains(widget.captured(1))) {
                    violations.append(QStringLiteral("%1:%2: widget header <%3> in widget-free %4")
                                          .arg(file)
                                          .arg(line)
                                          .arg(widget.captured(1), target));
                }
                const QRegularExpressionMatch match = ownInclude.match(text);
                if (!match.hasMatch()) {
                    continue;
                }
                const QString included = Resolve(root, file, match.captured(1));
                const QString includedTarget = TargetOf(included);
                // Passes over includes that are no project file, project files outside the layers,
                // and includes within one target.
                if (included.isEmpty() || includedTarget.isEmpty() || includedTarget == target) {
                    continue;
                }
                const Include include{file, line, target, included, includedTarget};
                const int from = LayerOf(target);
                const int to = LayerOf(includedTarget);
                // Downward is allowed at any distance, as from lumo_app (7) to lumo_model (2).
                if (from > to) {
                    continue;
                }
                // The targets differ here but share a rank, as lumo_paint and lumo_output do at 5.
                if (from == to) {
                    sideways.append(include);
                    continue;
                }
                violations.append(QStringLiteral("%1:%2: upward include of %3 (%4 -> %5)")
                                      .arg(file)
                                      .arg(line)
                                      .arg(included, target, includedTarget));
            }
        }
    }
    // Within one layer a dependency may run one way; both ways is a knot.
    QSet<QString> directions;
    // Holds each direction once, however many includes go that way, as in
    // "lumo_paint>lumo_output".
    for (const Include& include : sideways) {
        directions.insert(include.target + QLatin1Char('>') + include.includedTarget);
    }
    // Each include taking part in a knot gets its own line, from both sides: one include each way
    // gives two violations. An include whose opposite direction is absent is left alone.
    for (const Include& include : sideways) {
        if (!directions.contains(include.includedTarget + QLatin1Char('>') + include.target)) {
            continue;
        }
        violations.append(QStringLiteral("%1:%2: %3 and %4 include each other")
                              .arg(include.file)
                              .arg(include.line)
                              .arg(include.target, include.includedTarget));
    }
    return violations;
}

} // namespace structuretest
