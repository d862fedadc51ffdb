#include "name_list.h"

#include "core/text/text_catalogue.h"

namespace application {

QString NameList(const QStringList& firstNames, int count) {
    const QString names = firstNames.join(QStringLiteral(", "));
    if (count <= firstNames.size())
        return names;
    // One pass of arg(): a name holding "%2" stays as it is.
    return vask::Tr(QStringLiteral("MsgMoreNames")).arg(names, QString::number(count - firstNames.size()));
}

} // namespace application
