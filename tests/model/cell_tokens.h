#pragma once

#include "model/lumo_constants.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Cells written as space-separated tokens from row 0 on: "." empty, "o" and "*" the ticks, "x" the
// null cell, "|" the hold line; anything else is a drawing name.
inline QString Token(const QString& text) {
    // clang-format off
    static const QHash<QString, QString> tokens = {
        {".", QString("")}, {"o", vask::Tick1Token}, {"*", vask::Tick2Token}, {"x", vask::NullCellToken},
        {"|", vask::HyphenToken},
    };
    // clang-format on
    return tokens.value(text, text);
}

inline QStringList Tokens(const QString& cells) {
    QStringList values;
    for (const QString& cell : cells.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values.append(Token(cell));
    return values;
}
