#pragma once

#include <QString>

class QWidget;

namespace application {

class LumoSave;

class LumoSavePrivate {
public:
    explicit LumoSavePrivate(LumoSave* q)
        : q(q) {}

    bool Save(const QString& path, const QString& latestPathKey, QWidget* parent);
    QString CopyDirectionImages(const QString& directionText, const QString& folder, QWidget* parent);
    // Copies the image source into folder and returns the destination path; "" when it is missing,
    // is no readable image or no free name below 100 was found (each shown under errorTitle).
    // An equal file already there (same size and modification time) is taken as the copy.
    QString CopyImageFile(const QString& source, const QString& folder, const QString& errorTitle, QWidget* parent);

    LumoSave* q;
};

} // namespace application
