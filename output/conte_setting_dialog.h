#pragma once

#include "core/dialogs/pdialog_base.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QStringList>

class QComboBox;
class QGridLayout;

namespace vask {
class LumoDocument;
class PColorComboBox;
} // namespace vask

namespace application {

// The speaker of a line whose name is a single space.
inline const QString NoSpeakerName = QStringLiteral("no name");

// Asks, before a storyboard movie is made, for the colour and the screen corner of every speaker
// of the current time table: one row per speaker.
class ConteSettingDialog : public vask::PDialogBase {
    Q_OBJECT

public:
    explicit ConteSettingDialog(QWidget* parent);

    // Speaker name -> the colour chosen in its row, opaque.
    QMap<QString, QColor> SpeakerColors() const;
    // Speaker name -> the position index chosen in its row (ConteMaker::Position).
    QMap<QString, int> SpeakerPositions() const;

    // The names that speak a line in the body frames of the SOUND tracks, each once, in the order
    // of first appearance; a name of one space is "no name".
    static QStringList CollectSpeakers(const vask::LumoDocument& document, int headDummyKomas);

protected:
    void Initialize() override;

private:
    QStringList speakers;
    QList<QColor> colors;
    QGridLayout* grid = nullptr;
    QList<vask::PColorComboBox*> colorBoxes;
    QList<QComboBox*> positionBoxes;
};

} // namespace application
