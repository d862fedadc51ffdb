#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QAbstractButton;
class QAction;
class QCheckBox;
class QPixmap;

namespace vask {

class PCommandActionCheckBox;
class PCommandButton;

// Binds buttons and check boxes outside the menus to commands: their tool tips and labels follow
// the language and the keys, and a click runs the command.
class PCommandWidgetManager : public QObject {
    Q_OBJECT

public:
    static PCommandWidgetManager& Instance();

    // A fresh manager; the process uses Instance().
    PCommandWidgetManager();
    ~PCommandWidgetManager() override;

    // Icon-only button whose click triggers the command's action (so the enable level is checked);
    // the action is looked up at the click.
    void AddIconButton(QAbstractButton* button, const QString& levelId, const QString& commandId, const QPixmap& icon);
    // Labelled button whose click calls the receiver's Execute() slot, with no enable check.
    void AddHandlerButton(QAbstractButton* button, const QString& levelId, const QString& commandId, bool showKeyInText,
                          QObject* receiver);
    // Icon-only button whose click calls the receiver's Execute() slot, with no enable check.
    void AddHandlerIconButton(QAbstractButton* button, const QString& levelId, const QString& commandId,
                              const QPixmap& icon, QObject* receiver);
    // Icon-only check box kept in step with the command's checkable action.
    void AddCheckBox(QCheckBox* checkBox, const QString& levelId, const QString& commandId, const QPixmap& icon,
                     bool checked);

    // Tool tips and labels of every bound widget from the current language and keys.
    void Refresh();

    int ButtonCount() const { return buttons.size(); }
    int CheckBoxCount() const { return checkBoxes.size(); }
    QObject* LastSender() const { return lastSender.data(); }

public slots:
    void OnClicked();
    // Triggers the action registered for the clicked icon button's command.
    void OnIconButtonClicked();
    void OnCheckBoxStateChanged(int state);
    void OnActionToggled(bool checked);
    void OnDestroyed(QObject* object);

private:
    PCommandButton* BindButton(QAbstractButton* button, const QString& levelId, const QString& commandId,
                               bool showKeyInText, bool noText);
    void FinishButton(PCommandButton* record, QAbstractButton* button, QObject* receiver);
    void ConnectToAction(PCommandActionCheckBox* record, QAction* action);

    QVector<PCommandButton*> buttons;
    QVector<PCommandActionCheckBox*> checkBoxes;
    QPointer<QObject> lastSender;
};

} // namespace vask
