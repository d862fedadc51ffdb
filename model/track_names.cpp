/*
 * Makes the default track names of each field and keeps them in sequence when tracks are inserted
 * or removed. Names are turned back into slot numbers by generating each default and comparing, so
 * DefaultTrackName alone fixes the naming scheme. Names that match no default count as the user's
 * own and are not renumbered.
 */
#include "track_names.h"

#include "lumo_constants.h"

namespace vask {

namespace {

// Slot 25 is "Z"; slot 26 has quotient 1 and remainder 0 and becomes "AA", slot 27 "AB" and slot
// 52 "BA". Two letters last up to slot 701, "ZZ".
QString LetterName(int index, QChar base) {
    QString name;
    if (index / 26 > 0) {
        name += QChar(base.unicode() + index / 26 - 1);
    }
    name += QChar(base.unicode() + index % 26);
    return name;
}

} // namespace

QString DefaultTrackName(int fieldId, int index, bool upperCaseCellNames) {
    switch (fieldId) {
    case ActionFieldId:
        return LetterName(index, QLatin1Char('A'));
    case SoundFieldId:
        return QLatin1Char('S') + QString::number(index + 1);
    case CellFieldId:
        return LetterName(index, upperCaseCellNames ? QLatin1Char('A') : QLatin1Char('a'));
    case CameraFieldId:
        return QString::number(index + 1);
    default:
        return QString();
    }
}

int DefaultNameIndex(int fieldId, bool upperCaseCellNames, const QString& name) {
    const int slotCount = MaxTrackCounts.value(fieldId);
    for (int k = 0; k < slotCount; ++k) {
        if (DefaultTrackName(fieldId, k, upperCaseCellNames) == name) {
            return k;
        }
    }
    return -1;
}

// With the flag off "A1" becomes "a1", while "Ab" stays because it differs from its upper-case
// form.
QString CaseFoldedTrackName(const QString& name, bool upperCaseCellNames) {
    if (!upperCaseCellNames && name == name.toUpper()) {
        return name.toLower();
    }
    return name;
}

void TrackNamesAfterInsert(int fieldId, int at, bool renumber, bool upperCaseCellNames, QStringList& names) {
    if (at < 0 || at >= names.size()) {
        return;
    }
    if (!renumber) {
        names[at] = at == 0 ? DefaultTrackName(fieldId, 0, upperCaseCellNames) : names.at(at - 1);
        return;
    }

    // Names A, B, empty, C with at = 2 find B in slot 1 above, so the new track becomes C and the
    // old C becomes D. With no default name above, or when the one above holds the last slot, the
    // position itself serves as the slot.
    const int slotCount = MaxTrackCounts.value(fieldId);
    int above = -1;
    for (int j = at - 1; j >= 0 && above < 0; --j) {
        above = DefaultNameIndex(fieldId, upperCaseCellNames, names.at(j));
    }
    const int slot = (above < 0 || above + 1 == slotCount) ? at : above + 1;
    names[at] = DefaultTrackName(fieldId, slot, upperCaseCellNames);

    for (int j = at + 1; j < names.size(); ++j) {
        const int index = DefaultNameIndex(fieldId, upperCaseCellNames, names.at(j));
        // The last slot has no successor, so a track that already bears its name keeps it.
        if (index >= 0 && index < slotCount - 1) {
            names[j] = DefaultTrackName(fieldId, index + 1, upperCaseCellNames);
        }
    }
}

void TrackNamesAfterRemove(int fieldId, int index, bool renumber, bool upperCaseCellNames, QStringList& names) {
    if (!renumber) {
        return;
    }
    // The list no longer holds the removed track, so index already points at its follower: A, B, C
    // without B is A, C, and C in slot 2 becomes B.
    for (int j = qMax(0, index); j < names.size(); ++j) {
        const int slot = DefaultNameIndex(fieldId, upperCaseCellNames, names.at(j));
        if (slot > 0) {
            names[j] = DefaultTrackName(fieldId, slot - 1, upperCaseCellNames);
        }
    }
}

} // namespace vask
