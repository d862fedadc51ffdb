#pragma once

#include <QString>

namespace application {

// What a build hands to the After Effects assembly script: its parameter block.
struct AeScriptParameters {
    bool useBaseAep = false;
    QString baseAepPath;
    QString xdtsPath;
    QString footageFolder;
    // The cut folder, where After Effects saves the project.
    QString saveFolder;
    QString cutName;
    int sheetIndex = 0;
    int timeTableIndex = 0;
    // After Effects DPI / working DPI.
    double cameraCoordinateRate = 1.0;
    // After Effects DPI / 200.
    double sizeFactor = 1.0;
    // Offsets between the painting program and After Effects, in pixels of the working resolution.
    double leftOffset = 0.0;
    double topOffset = 0.0;
};

// A single-quoted script string holding exactly value: backslashes and quotes are escaped, and so
// is every character that could end the line or the literal (controls, U+2028, U+2029, surrogates
// as \uXXXX), so no path or name can break the script.
QString AeScriptLiteral(const QString& value);

// A real number as the script writes it: shortest form with 6 significant digits.
QString AeScriptNumber(double value);

// The whole script text: comment, parameter block, declarations and functions. english picks
// After Effects' English names of the colour key, the adjustment layer and the centre null.
QString AeAssemblyScript(const AeScriptParameters& parameters, bool english);

} // namespace application
