/*
 * Asks the user for a file to open, a program or a file to save to, and returns one path or an
 * empty string. The filter text is built from bare extensions, then caption, start path and
 * filters go into a FileDialogRequest that ShowFileDialog answers with a list, of which the first
 * entry counts. Saving does one step more and completes the name with the chosen filter's
 * extension.
 */
#include "core/gui/pfile_dialogs.h"

#include "core/gui/pmodal_seams.h"
#include "core/platform/pprocess.h"

namespace vask {

namespace {

const QString FilterSeparator = QStringLiteral(";;");

QString FirstPath(const QStringList& paths) {
    return paths.isEmpty() ? QString() : paths.first();
}

} // namespace

QString ExtensionFileFilter(const QString& extension) {
    return QStringLiteral("*.") + extension;
}

// For the title Images and the extensions png and jpg this gives Images(*.png *.jpg).
QString CombinedFileFilter(const QString& title, const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions) {
        patterns.append(ExtensionFileFilter(extension));
    }
    return title + QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString OpenFileFilters(const QString& title, const QStringList& extensions) {
    QString filters = CombinedFileFilter(title, extensions);
    // A lone extension is already covered by the combined entry, so separate entries follow only
    // from two up: Images(*.png *.jpg);;*.png;;*.jpg.
    if (extensions.size() >= 2) {
        for (const QString& extension : extensions) {
            filters += FilterSeparator + ExtensionFileFilter(extension);
        }
    }
    return filters;
}

QString SaveFileFilters(const QStringList& extensions) {
    QStringList filters;
    for (const QString& extension : extensions) {
        filters.append(ExtensionFileFilter(extension));
    }
    return filters.join(FilterSeparator);
}

QString GetOpenFileNameInLatestDir(const QString& caption, const QString& folder, const QString& fileName,
                                   const QString& filterTitle, const QStringList& extensions, int selectedIndex,
                                   QWidget* parent) {
    // An index outside the list, such as -1, preselects the combined entry in place of a single
    // extension.
    QString selectedFilter = selectedIndex >= 0 && selectedIndex < extensions.size()
                                 ? ExtensionFileFilter(extensions.at(selectedIndex))
                                 : CombinedFileFilter(filterTitle, extensions);
    FileDialogRequest request;
    request.kind = FileDialogRequest::OpenFile;
    request.parent = parent;
    request.caption = caption;
    request.directory = folder + QLatin1Char('/') + fileName;
    request.filter = OpenFileFilters(filterTitle, extensions);
    request.selectedFilter = &selectedFilter;
    return FirstPath(ShowFileDialog(request));
}

QString GetProgramFileNameInLatestDir(const QString& caption, const QString& folder, const QString& filterTitle,
                                      QWidget* parent) {
    FileDialogRequest request;
    request.kind = FileDialogRequest::OpenFile;
    request.parent = parent;
    request.caption = caption;
    request.directory = folder + QLatin1Char('/');
    request.filter = ExecutableFileFilter(filterTitle);
    return FirstPath(ShowFileDialog(request));
}

QString GetSaveFileNameInLatestDir(const QString& caption, const QString& folder, const QString& fileName,
                                   const QStringList& extensions, int selectedIndex, QWidget* parent) {
    QString selectedFilter;
    if (!extensions.isEmpty()) {
        // An index out of range falls back to the first extension, as saving has no combined
        // entry.
        const int index = selectedIndex >= 0 && selectedIndex < extensions.size() ? selectedIndex : 0;
        selectedFilter = ExtensionFileFilter(extensions.at(index));
    }
    FileDialogRequest request;
    request.kind = FileDialogRequest::SaveFile;
    request.parent = parent;
    request.caption = caption;
    request.directory = folder + QLatin1Char('/') + fileName;
    request.filter = SaveFileFilters(extensions);
    request.selectedFilter = &selectedFilter;
    QString path = FirstPath(ShowFileDialog(request));
    if (!path.isEmpty()) {
        // The dialog can change selectedFilter through the pointer, so the suffix follows the
        // user's last choice. Dropping the star turns *.png into .png: plot becomes plot.png,
        // while PLOT.PNG stays as it is because case is ignored. An empty filter gives an empty
        // suffix and leaves the path unchanged.
        const QString suffix = selectedFilter.mid(1);
        if (!path.toLower().endsWith(suffix.toLower())) {
            path += suffix;
        }
    }
    return path;
}

} // namespace vask
