/*
 * Writes the current document to a project file and then gathers the linked pictures beside it.
 * The body goes out first, and pictures, modified marks and preferences are touched only once that
 * write has succeeded. A picture that cannot be copied is reported but does not fail the save.
 * Background and direction images share one copy routine, which takes over an equal file or looks
 * for a numbered name. Bare image names are resolved against the current project in the
 * preferences, so copying has to finish before the new path is recorded there.
 */
#include "lumo_save.h"

#include "core/base/pmessage_box.h"
#include "core/files/ptext_file.h"
#include "core/gui/pfile_dialogs.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "file_command_host.h"
#include "formats/document_holder.h"
#include "formats/project_write_settings.h"
#include "lumo_save_p.h"
#include "model/image_tags.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/pref_keys.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

namespace application {

using vask::MessageIcon;
using vask::PPrefInfo;
using vask::Tr;

namespace {

// Numbered copies run below this number.
constexpr int NumberLimit = 100;

// QFile::copy keeps no modification time on Linux; the same-file check compares it.
bool CopyKeepingTime(const QString& source, const QString& dest) {
    // QFile::copy never overwrites: it fails when dest exists, and the callers rely on that to
    // notice a taken name.
    if (!QFile::copy(source, dest))
        return false;
    QFile copy(dest);
    // Append opens the copy for writing without emptying it. When it cannot be opened, for example
    // because it took over read-only permissions, only the time is lost and the copy still counts
    // as made.
    if (copy.open(QIODevice::Append))
        copy.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    return true;
}

bool IsSameFile(const QString& source, const QString& dest) {
    // Contents are not compared. Equal size and time are enough, which is why copies have to carry
    // the time of their source.
    const QFileInfo a(source);
    const QFileInfo b(dest);
    return a.size() == b.size() && a.lastModified() == b.lastModified();
}

// A saved project names its images by file name only; such a name lies beside the project file.
QString ResolvedImagePath(const QString& name) {
    if (QFileInfo(name).isAbsolute())
        return name;
    // During a save to another folder this is still the project saved or loaded before, the one
    // whose folder holds the pictures.
    const QString project = PPrefInfo::Instance().CurrentProject();
    if (project.isEmpty())
        return name;
    return QFileInfo(project).absoluteDir().filePath(name);
}

} // namespace

LumoSave::LumoSave()
    : d(QSharedPointer<LumoSavePrivate>::create(this)) {}

LumoSave::~LumoSave() = default;

bool LumoSave::Save(const QString& path, QWidget* parent) {
    return d->Save(path, LatestPathLumo, parent);
}

bool LumoSave::SaveAs(QWidget* parent) {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString path =
        vask::GetSaveFileNameInLatestDir(Tr(QStringLiteral("MenuSaveAsProject")), prefs.LatestDir(LatestPathLumo),
                                         QString(), {vask::NativeSuffix}, 0, parent);
    if (path.isEmpty())
        return false;
    if (!d->Save(path, LatestPathLumo, parent))
        return false;
    // Only this path renames the shown working file; plain Save leaves the host alone.
    if (FileCommandHost* host = CurrentFileCommandHost())
        host->ShowWorkingFileName(QFileInfo(path).fileName());
    return true;
}

QString LumoSave::CopyDirectionImages(const QString& directionText, const QString& folder, QWidget* parent) {
    return d->CopyDirectionImages(directionText, folder, parent);
}

bool LumoSavePrivate::Save(const QString& path, const QString& latestPathKey, QWidget* parent) {
    PPrefInfo& prefs = PPrefInfo::Instance();
    vask::LumoDocument* document = CurrentDocument();
    const ProjectWriteSettings settings = ProjectWriteSettings::FromPreferences(prefs);
    // Written as it is made: the text of a large table is several times the table.
    const auto writeBody = [&](QIODevice& file) {
        return document->SaveJsonTo(file, settings.fontColors, settings.notSaveCameraCoord,
                                    settings.notApplyNullCellToClip);
    };
    if (!vask::SaveTextFileStreamed(path, vask::NativeHeaderLine, QStringLiteral("Save"), writeBody, parent))
        return false;

    const QString folder = QFileInfo(path).absolutePath();
    const QString background = document->BackgroundImageFileName();
    if (!background.isEmpty()) {
        // Unlike the direction text, the background name in the document itself changes: to the
        // bare name of the copy, or to empty when copying failed. On the next save a bare name is
        // looked up beside the current project.
        const QString dest = CopyImageFile(background, folder, Tr(QStringLiteral("CopyBackgroundImage")), parent);
        document->SetBackgroundImageFileName(dest.isEmpty() ? QString() : QFileInfo(dest).fileName());
    }
    // The document keeps the image paths it had; only the copies land beside the file.
    if (document->CurrentTimeTableIndex() >= 0)
        CopyDirectionImages(document->Direction(), folder, parent);

    // Reached only after a successful write; the early return above leaves the modified marks set.
    document->SetAllModified(false);
    // From here on bare image names resolve beside the new file, so this must not move above the
    // copying.
    prefs.SetLatestPath(latestPathKey, path);
    prefs.AddRecentProject(path);
    return true;
}

QString LumoSavePrivate::CopyDirectionImages(const QString& directionText, const QString& folder, QWidget* parent) {
    const QStringList names = vask::ImageNamesInText(directionText);
    QString text = directionText;
    for (const QString& name : names) {
        const QString dest = CopyImageFile(name, folder, Tr(QStringLiteral("CopyDirectionImage")), parent);
        const QString newName = dest.isEmpty() ? QString() : QFileInfo(dest).fileName();
        // The whole tag is replaced, not just the name, so replacing a.png leaves a tag for ba.png
        // and the same words in plain text untouched.
        text.replace(vask::ImageTagOpen + name + vask::TagClose, vask::ImageTagOpen + newName + vask::TagClose,
                     Qt::CaseSensitive);
    }
    return text;
}

QString LumoSavePrivate::CopyImageFile(const QString& source, const QString& folder, const QString& errorTitle,
                                       QWidget* parent) {
    const QString copyError = Tr(QStringLiteral("MsgCopyErr")) + QStringLiteral("\n") + source;
    const QString resolved = ResolvedImagePath(source);
    const QFileInfo sourceInfo(resolved);
    // False for a folder as well as for a missing path; both are shown as not found.
    if (!sourceInfo.isFile()) {
        vask::ShowMessage(MessageIcon::Warning, errorTitle,
                          Tr(QStringLiteral("MsgNotFoundFile")) + QStringLiteral("\n") + copyError, parent);
        return QString();
    }
    // A project from elsewhere must not make a save copy any file it names.
    if (!QImageReader(resolved).canRead()) {
        vask::ShowMessage(MessageIcon::Warning, errorTitle, copyError, parent);
        return QString();
    }

    const QString name = sourceInfo.fileName();
    QString dest = folder + QStringLiteral("/") + name;
    // Copying is tried first, and the comparison only matters when it fails. This also covers
    // saving again into the same folder, where source and destination are one file and the picture
    // counts as its own copy.
    if (CopyKeepingTime(resolved, dest) || IsSameFile(resolved, dest))
        return dest;

    QString base = sourceInfo.baseName();
    const QString suffix = sourceInfo.suffix();
    int number = 1;
    // A name that already ends in a number continues from it instead of gaining a second pair of
    // parentheses: pic(7).png gives number 8 and base pic, so pic(8).png is tried first.
    static const QRegularExpression numbered(QStringLiteral("[(][0-9]*[)]$"));
    const QRegularExpressionMatch match = numbered.match(base);
    if (match.hasMatch()) {
        // Too many digits read as 0, as empty parentheses do.
        const qlonglong carried = match.captured(0).mid(1, match.capturedLength(0) - 2).toLongLong();
        // Clamping before the cast keeps a long digit run from overflowing int. Both (99) and
        // (500) give 100, so the loop below warns at once without trying a name.
        number = carried >= NumberLimit ? NumberLimit : static_cast<int>(carried) + 1;
        base.chop(match.capturedLength(0));
    }
    for (;; ++number) {
        // The last name tried is therefore the one with (99).
        if (number >= NumberLimit) {
            vask::ShowMessage(MessageIcon::Warning, errorTitle, copyError, parent);
            return QString();
        }
        dest = folder + QStringLiteral("/") + base + QStringLiteral("(") + QString::number(number) +
               QStringLiteral(").") + suffix;
        // Any failed copy moves on to the next number, so a folder that cannot be written also
        // ends at the limit, with a single warning.
        if (CopyKeepingTime(resolved, dest))
            return dest;
    }
}

} // namespace application
