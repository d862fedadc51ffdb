#include "exchange_path.h"

#include "lumo_constants.h"

#include <QDir>
#include <QStandardPaths>

namespace vask {

QString ExchangeXdtsPath() {
    // The writable location: the first existing one may be a read-only system folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Temp/ExchangeDigitalTimeSheet");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + ExchangeFileName;
}

} // namespace vask
