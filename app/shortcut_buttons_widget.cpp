/*
 * Builds a row of command buttons from a static table. The constructor walks the table once, in
 * order, loads each icon from the resources, creates a check box or a push button and hands it to
 * the command widget manager together with its command id. The row's binding picks the manager
 * call, so a further button normally needs only another table row. Handlers are looked up during
 * construction, which is why they must be registered before the widget is built.
 */
#include "shortcut_buttons_widget.h"

#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommand_widget_manager.h"
#include "core/commands/pcommander.h"
#include "core/widgets/ppush_button.h"
#include "settings/command_ids.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPixmap>

namespace application {

namespace {

enum class Binding { CheckBox, Action, Handler };

struct ButtonRow {
    // A pointer, so the id is read when the widget is built and not copied during static
    // initialisation, when a QString global defined elsewhere may not be constructed yet.
    const QString* commandId;
    // Also gives the button its object name, so renaming an icon file changes the name by which
    // the button is found.
    const char* iconFile;
    Binding binding;
};

// clang-format off
const ButtonRow ButtonRows[] = {
    // command                                  icon file                              binding
    {&ShortcutMenuHideCellField,              "hide_cell_field.png",                 Binding::CheckBox},
    {&ShortcutMenuShowHeadDummyKomas,         "show_head_dummy_komas.png",           Binding::CheckBox},
    {&ShortcutMenuOnionSkin,                  "onion_skin.png",                      Binding::CheckBox},
    {&ShortcutMenuTimetableListView,          "timetable_list_view.png",             Binding::Action},
    {&ShortcutMenuUndo,                       "undo.png",                            Binding::Action},
    {&ShortcutMenuRedo,                       "redo.png",                            Binding::Action},
    {&ShortcutMenuLoadLatestAutosaveProject,  "load_latest_autosave_project.png",    Binding::Action},
    {&ShortcutMenuApplyXdtsToClip,            "apply_xdts_to_clip.png",              Binding::Action},
    {&ShortcutActivateTimetableMemo,          "activate_timetable_memo.png",         Binding::Handler},
    {&ShortcutMenuAppendCombinedCut,          "append_combined_sheet.png",           Binding::Handler},
    {&ShortcutMenuWorkSlips,                  "work_slips.png",                      Binding::Action},
    {&ShortcutMenuCompositeSlip,              "composite_slip.png",                  Binding::Action},
};
// clang-format on

QPixmap ButtonIcon(const char* file) {
    const QPixmap pixmap(QStringLiteral(":/gavoDigitalTimeSheet/icon/") + QLatin1String(file));
    // The width follows the aspect ratio: a 64 x 32 image becomes 32 x 16.
    return pixmap.scaledToHeight(ShortcutButtonsWidget::IconHeight, Qt::FastTransformation);
}

} // namespace

ShortcutButtonsWidget::ShortcutButtonsWidget(QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first and takes the spare width, which packs the buttons against the right
    // edge.
    layout->addStretch();
    vask::PCommandWidgetManager& manager = vask::PCommandWidgetManager::Instance();
    for (const ButtonRow& row : ButtonRows) {
        const QPixmap icon = ButtonIcon(row.iconFile);
        // Named after its icon ("undo"), so a test from outside can find the button it clicks.
        const QString name = QString::fromLatin1(row.iconFile).section(QLatin1Char('.'), 0, 0);
        if (row.binding == Binding::CheckBox) {
            auto* box = new QCheckBox(this);
            box->setObjectName(name);
            manager.AddCheckBox(box, CommandLevelMain, *row.commandId, icon, false);
            layout->addWidget(box);
        } else {
            auto* button = new vask::PPushButton(0, 0, 0, 0, true, this);
            button->setObjectName(name);
            if (row.binding == Binding::Action) {
                manager.AddIconButton(button, CommandLevelMain, *row.commandId, icon);
            } else {
                // The last handler registered for the command: the memo palette's toggle, the menu's
                // append command (which checks its own condition, as a click skips the menu's).
                const auto handlers = vask::PCommander::Instance().Handlers(CommandLevelMain, *row.commandId);
                // The handler is picked once, here; one registered later for the same command does
                // not replace it on this button.
                manager.AddHandlerIconButton(button, CommandLevelMain, *row.commandId, icon,
                                             handlers.isEmpty() ? nullptr : handlers.last());
            }
            layout->addWidget(button);
        }
        // With the layout's own spacing at 0, this is the whole gap. It follows the last button
        // too, so 10 pixels stay free at the right end.
        layout->addSpacing(ButtonSpacing);
    }
}

} // namespace application
