#pragma once

class QBoxLayout;
class QHBoxLayout;
class QObject;
class QWidget;

namespace vask {

// A new horizontal row added to the layout, 20 pixels below what comes before it.
QHBoxLayout* AddButtonRow(QBoxLayout* layout);

// A centred "OK" button in a new row; clicked() goes to the receiver's member (a SLOT() text).
void AddOkButton(QWidget* parent, QBoxLayout* layout, QObject* receiver, const char* member);

// A centred "Cancel" button in a new row; clicked() goes to the receiver's member.
void AddCancelButton(QWidget* parent, QBoxLayout* layout, QObject* receiver, const char* member);

// A right-aligned row of "OK" (the default button) and "Cancel". With a receiver, OK goes to
// okMember and, only when that connection was made, Cancel to cancelMember.
void AddOkCancelButtons(QWidget* parent, QBoxLayout* layout, QObject* receiver, const char* okMember,
                        const char* cancelMember);

} // namespace vask
