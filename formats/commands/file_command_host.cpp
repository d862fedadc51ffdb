/*
 * Holds the one host pointer that the import and export commands fetch anew on each call; nothing
 * here deletes it.
 */
#include "file_command_host.h"

namespace application {

namespace {

FileCommandHost* installedHost = nullptr;

} // namespace

FileCommandHost::~FileCommandHost() = default;

FileCommandHost* CurrentFileCommandHost() {
    return installedHost;
}

void SetFileCommandHost(FileCommandHost* host) {
    installedHost = host;
}

} // namespace application
