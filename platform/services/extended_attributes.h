#pragma once
// A file's extended attributes, its POSIX access list among them, carried over to the file that
// replaces it.

namespace platform {

// Gives the file open at `to` exactly the extended attributes of the file open at `from`: every
// name `from` holds, with its value, and none that `from` lacks (a default access list of the
// folder may have given `to` one). False when any of them cannot be set or removed.
bool copy_extended_attributes(int from, int to);

}  // namespace platform
