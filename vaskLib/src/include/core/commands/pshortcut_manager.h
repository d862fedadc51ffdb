#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

namespace vask {

class PCommandShortcut;

// Makes and re-keys the shortcut objects of commands that have no menu entry. A shortcut either
// triggers the command's action or calls the Execute() slot of bound receivers.
class PShortcutManager : public QObject {
    Q_OBJECT

public:
    static PShortcutManager& Instance();

    // A fresh manager; the process uses Instance().
    PShortcutManager();
    ~PShortcutManager() override;

    // A shortcut on the widget keyed from the command's entry. Its key triggers the action that
    // is registered for the command when the key is pressed, so it may be added before the action.
    PCommandShortcut* AddShortcut(const QString& levelId, const QString& commandId, QWidget* parent);
    // Connects the receiver's Execute() slot to the shortcut of this level and command, making
    // the shortcut on the widget when there is none yet. Receivers run in binding order.
    PCommandShortcut* Bind(const QString& levelId, const QString& commandId, QObject* receiver, QWidget* parent);
    // Gives every live shortcut the current key code of its command; 0 leaves it without a key.
    void ApplyKeys();

    const QVector<PCommandShortcut*>& Shortcuts() const { return shortcuts; }
    QObject* LastActivated() const { return lastActivated.data(); }

public slots:
    void OnActivated();
    void OnDestroyed(QObject* object);

private:
    PCommandShortcut* MakeShortcut(const QString& levelId, const QString& commandId, QWidget* parent);

    QVector<PCommandShortcut*> shortcuts;
    QPointer<QObject> lastActivated;
};

} // namespace vask
