/*
 * Adds rows of OK and Cancel buttons at the end of a dialog's layout and wires their clicks to a
 * receiver. Each row comes from AddButtonRow, so the gap above is the same for all of them. The
 * members are strings as SIGNAL or SLOT makes them, matched by name at run time.
 */
#include "core/gui/pbutton_rows.h"

#include <QBoxLayout>
#include <QPushButton>

namespace vask {

namespace {

// The button texts are fixed English, as the toolkit's own dialogs show them.
void AddCentredButton(const QString& text, QWidget* parent, QBoxLayout* layout, QObject* receiver, const char* member) {
    QHBoxLayout* row = AddButtonRow(layout);
    auto* button = new QPushButton(text, parent);
    row->addStretch();
    row->addWidget(button);
    row->addStretch();
    QObject::connect(button, SIGNAL(clicked()), receiver, member);
}

} // namespace

QHBoxLayout* AddButtonRow(QBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->setContentsMargins(0, 20, 0, 0);
    return row;
}

void AddOkButton(QWidget* parent, QBoxLayout* layout, QObject* receiver, const char* member) {
    AddCentredButton(QStringLiteral("OK"), parent, layout, receiver, member);
}

void AddCancelButton(QWidget* parent, QBoxLayout* layout, QObject* receiver, const char* member) {
    AddCentredButton(QStringLiteral("Cancel"), parent, layout, receiver, member);
}

void AddOkCancelButtons(QWidget* parent, QBoxLayout* layout, QObject* receiver, const char* okMember,
                        const char* cancelMember) {
    QHBoxLayout* row = AddButtonRow(layout);
    auto* ok = new QPushButton(QStringLiteral("OK"), parent);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), parent);
    ok->setAutoDefault(true);
    ok->setDefault(true);
    // A single stretch in front pushes the pair to the row's far end, unlike the centred single
    // buttons.
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    // A null receiver leaves both buttons unconnected, and Cancel is connected only once OK's
    // connection has succeeded.
    if (receiver && QObject::connect(ok, SIGNAL(clicked()), receiver, okMember)) {
        QObject::connect(cancel, SIGNAL(clicked()), receiver, cancelMember);
    }
}

} // namespace vask
