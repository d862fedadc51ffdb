#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

class QWidget;

namespace application {

class LumoSavePrivate;

// Writes native project files and copies the images the current sheet links to (its background
// image and the images of the current time table's direction text) beside them, so a project
// folder can be handed on with its pictures. Construct it for one call.
class LumoSave : public QObject {
    Q_OBJECT
public:
    LumoSave();
    ~LumoSave() override;

    // True when the file was written; then no sheet is modified and path is the current project.
    bool Save(const QString& path, QWidget* parent);
    // Asks for a path and saves there. False when the user cancelled or the file could not be
    // written, so a caller closing the window keeps the work.
    bool SaveAs(QWidget* parent);
    // Copies the images linked from directionText into folder and returns the text with every
    // image tag naming its copy (file name only; empty when that copy failed). Changes no document.
    QString CopyDirectionImages(const QString& directionText, const QString& folder, QWidget* parent);

private:
    QSharedPointer<LumoSavePrivate> d;
};

} // namespace application
