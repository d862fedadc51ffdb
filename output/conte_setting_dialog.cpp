/*
 * Builds a form with one row per speaker heard in the current sheet's sound tracks, and turns the
 * finished form into two maps keyed by speaker name. The speakers are collected once, while the
 * dialog is constructed, and the list stays fixed after that. The names, colour boxes and position
 * boxes are parallel lists filled by one loop, so one index means the same row in each; both map
 * getters depend on that.
 */
#include "conte_setting_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pcolor_combo_box.h"
#include "core/widgets/pgrid_layout_label.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace application {

using vask::Tr;

namespace {

constexpr int ColorBoxWidth = 60;
constexpr int PositionBoxMinimumWidth = 60;
constexpr int PositionCount = 4;

// The texts of the position indexes, in index order.
const char* const PositionKeys[PositionCount] = {"UpperLeft", "BottomLeft", "UpperRight", "BottomRight"};

} // namespace

ConteSettingDialog::ConteSettingDialog(QWidget* parent)
    : vask::PDialogBase(Tr(QStringLiteral("ConteCreatingSetting")), true, true, parent)
    , speakers(CollectSpeakers(*CurrentDocument(), DocumentHolder::HeadDummyKomas()))
    , colors({Qt::white, Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan}) {
    auto* layout = new QVBoxLayout(this);
    grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(new QLabel(Tr(QStringLiteral("Color")), this), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(Tr(QStringLiteral("Position")), this), 0, 2, Qt::AlignCenter);

    QStringList positionTexts;
    for (const char* key : PositionKeys)
        positionTexts << Tr(QLatin1String(key));
    for (int index = 0; index < speakers.size(); ++index) {
        const int row = index + 1;
        grid->addWidget(new vask::PGridLayoutLabel(speakers.at(index), this), row, 0, Qt::AlignLeft);
        auto* colorBox = new vask::PColorComboBox(colors, this);
        colorBox->setFixedWidth(ColorBoxWidth);
        // Index 0 is white in the colour list, so a row left untouched yields white.
        colorBox->setCurrentIndex(0);
        grid->addWidget(colorBox, row, 1, Qt::AlignCenter);
        colorBoxes << colorBox;
        auto* positionBox = new QComboBox(this);
        positionBox->addItems(positionTexts);
        positionBox->setMinimumWidth(PositionBoxMinimumWidth);
        // The first speaker upper left, the second lower left, and so on round the corners.
        positionBox->setCurrentIndex(index % PositionCount);
        grid->addWidget(positionBox, row, 2, Qt::AlignCenter);
        positionBoxes << positionBox;
    }
    vask::AddOkCancelButtons(this, layout, this, SLOT(accept()), SLOT(reject()));
}

QMap<QString, QColor> ConteSettingDialog::SpeakerColors() const {
    QMap<QString, QColor> map;
    for (int index = 0; index < speakers.size(); ++index) {
        // The box index is read against the same list that filled the box, so the order of colors
        // must not change after construction. An index outside the list, such as -1 for no
        // selection, gives white.
        QColor color = colors.value(colorBoxes.at(index)->currentIndex(), Qt::white);
        color.setAlpha(255);
        map.insert(speakers.at(index), color);
    }
    return map;
}

QMap<QString, int> ConteSettingDialog::SpeakerPositions() const {
    QMap<QString, int> map;
    for (int index = 0; index < speakers.size(); ++index)
        map.insert(speakers.at(index), positionBoxes.at(index)->currentIndex());
    return map;
}

QStringList ConteSettingDialog::CollectSpeakers(const vask::LumoDocument& document, int headDummyKomas) {
    QStringList names;
    // With 24 head dummy frames and a duration of 48, frames 24 to 71 are scanned; the dummies
    // before and after the body add no speaker.
    const int end = headDummyKomas + document.DurationFrames();
    for (int track = 0; track < document.TrackCount(vask::SoundFieldId); ++track) {
        for (int frame = headDummyKomas; frame < end; ++frame) {
            QString name = document.CellValue(vask::SoundFieldId, track, 0, frame, 0, 0);
            const QString& line = document.CellValue(vask::SoundFieldId, track, 0, frame, 0, 1);
            // A name counts only where a line goes with it, so a named cell without text gets no
            // row.
            if (name.isEmpty() || name == vask::HyphenToken || line.isEmpty())
                continue;
            // Renamed before the duplicate test, so several cells with a one-space name share a
            // single row.
            if (name == QStringLiteral(" "))
                name = NoSpeakerName;
            if (!names.contains(name))
                names << name;
        }
    }
    return names;
}

void ConteSettingDialog::Initialize() {}

} // namespace application
