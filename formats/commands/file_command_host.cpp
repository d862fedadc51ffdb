#include "import_host.h"

namespace application {

namespace {

ImportHost* installedHost = nullptr;

} // namespace

ImportHost::~ImportHost() = default;

ImportHost* CurrentImportHost() {
    return installedHost;
}

void SetImportHost(ImportHost* host) {
    installedHost = host;
}

} // namespace application
