#pragma once

#include <QCheckBox>
#include <QObject>
#include <QPointer>
#include <QString>

namespace vask {

// Keeps a check box and the checkable action of a command in step, in both directions.
class PCommandActionCheckBox : public QObject {
    Q_OBJECT

public:
    PCommandActionCheckBox(QCheckBox* checkBox, const QString& levelId, const QString& shortcutId, bool checked);

    // Null once the check box is gone.
    QCheckBox* CheckBox() const { return checkBox.data(); }
    // The bound widget's identity, for matching its destroyed(QObject*) signal.
    const QObject* Widget() const { return widget; }
    const QString& LevelId() const { return levelId; }
    const QString& ShortcutId() const { return shortcutId; }
    // Tool tip from the command's text and, unless noText, the label.
    void Refresh();

public slots:
    // The user changed the box: the action's toggled(bool) is emitted, its own state untouched,
    // so the menu bar checks the enable level and runs the command once.
    void OnSelfStateChanged(int state);
    // The action toggled by another route: the box follows without signalling.
    void OnActionToggled(bool checked);

private:
    QPointer<QCheckBox> checkBox;
    const QObject* widget;
    QString levelId;
    QString shortcutId;
    bool showKeyInText = false;
    bool noText = true;
};

} // namespace vask
