#pragma once
// Whole files read into memory and saved back safely. Only regular files are read, so a
// folder, a pipe, a device or a socket never makes the program wait.

#include <QString>
#include <optional>

#include "cipher/file_cipher.h"

namespace platform {

// The whole content of the regular file at `path` (symlinks followed), however long, read while
// other programs are kept from writing it; empty for anything else, for a file that another
// program holds open for writing, for a file that changed while it was read, and on any
// failure, running out of memory included.
cipher::ByteBuffer read_whole_file(const QString& path);

// Saves `data` as the file at `path` (the kernel follows a symlink to its target, unless its
// protections refuse the link), never losing what was there: a single-named file in a writable
// folder is replaced by a synced new file with the old one's mode bits, owner, group and
// extended attributes; any other existing file is rewritten in place once its new length has
// been reserved. Whether an existing file may be written at all is left to the file system.
// False on any failure; no temporary file is left behind. SIGTERM, SIGHUP, SIGINT or SIGQUIT
// coming during the save ends the program only once the save is over.
bool write_whole_file(const QString& path, const cipher::ByteBuffer& data);

// Size in bytes of the regular file at `path` (symlinks followed); nullopt for anything else.
std::optional<qint64> regular_file_size(const QString& path);

}  // namespace platform
