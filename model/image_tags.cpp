#include "image_tags.h"

#include "lumo_constants.h"

#include <QRegularExpression>

namespace vask {

QStringList ImageTagsInText(const QString& text) {
    // A name may run over line breaks, so the dot has to match them too.
    static const QRegularExpression tag(QStringLiteral("[@]image[<]((?![>]).)*[>]"),
                                        QRegularExpression::DotMatchesEverythingOption);
    QStringList tags;
    QRegularExpressionMatchIterator matches = tag.globalMatch(text);
    while (matches.hasNext()) {
        tags.append(matches.next().captured(0));
    }
    return tags;
}

QStringList ImageNamesInText(const QString& text) {
    QStringList names;
    for (QString tag : ImageTagsInText(text)) {
        tag.remove(ImageTagOpen);
        tag.chop(TagClose.size());
        names.append(tag);
    }
    return names;
}

} // namespace vask
