#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace vaskfuzz {

// Called once from LLVMFuzzerInitialize: a core application (a GUI one on the offscreen platform
// with gui, for readers that make pixmaps), and HOME and the XDG folders in a scratch folder so
// that no fuzz input lands in a real data folder.
void InitProcess(bool gui = false);

// A path in the scratch folder, created by InitProcess.
QString ScratchPath(const QString& name);

// Replaces the file with the bytes. The modification time moves one second on with every call,
// so a reader that caches by size and time (QSettings) always sees the new content.
void WriteFile(const QString& path, const uint8_t* data, size_t size);

QByteArray ReadFile(const QString& path);

// The settings check (app.ini, shortcut_key.ini): the copy it hands QSettings in place of the file
// passes the check untouched, so cutting the damaged lines changed none of the others.
void ExpectGuardSettles(const QString& path);

// Stops the run with a message when an expectation on the reader's result fails; the input is
// then kept by libFuzzer like any crash.
void Expect(bool condition, const char* what);

} // namespace vaskfuzz
