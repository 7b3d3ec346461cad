#pragma once
// Whole files read into memory and saved back safely. Only regular files are read, so a
// folder, a pipe, a device or a socket never makes the program wait.

#include <QString>
#include <optional>

#include "cipher/file_cipher.h"

namespace platform {

// The whole content of the regular file at `path` (symlinks followed); empty for anything
// else, on any failure, and for a file larger than the stored format can hold.
cipher::ByteBuffer read_whole_file(const QString& path);

// Replaces the file at `path` with `data`: the bytes go to a temporary file beside it, which is
// renamed over the target only once every byte is written. An existing target that is not a
// regular file or is not writable is left alone. False on any failure, with the old file intact.
bool write_whole_file(const QString& path, const cipher::ByteBuffer& data);

// Size in bytes of the regular file at `path` (symlinks followed); nullopt for anything else.
std::optional<qint64> regular_file_size(const QString& path);

}  // namespace platform
