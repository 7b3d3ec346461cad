#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <new>

#include "platform/services/byte_text.h"
#include "platform/services/descriptor.h"
#include "platform/services/file_store.h"
#include "platform/services/read_lease.h"

namespace platform {
namespace {

using cipher::ByteBuffer;

// What is read at a time once the size the file had when it was opened has been read.
constexpr std::size_t kTailChunk = 64 * 1024;

// The status of what `path` names, symlinks followed; nullopt when there is nothing there.
std::optional<struct stat> status_of(const std::string& path) {
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

// Reads until `size` bytes are in or the file ends; the count read, or -1 on a read error.
qint64 fill(int fd, std::uint8_t* into, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t got = ::read(fd, into + filled, size - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    filled += static_cast<std::size_t>(got);
  }
  return static_cast<qint64>(filled);
}

// Everything from the descriptor to the end of the file. `expected` only sizes the first
// allocation: a file that shrinks or grows meanwhile gives what it held up to its end.
ByteBuffer read_to_end(int fd, std::size_t expected) {
  ByteBuffer data(expected);
  const qint64 first = fill(fd, data.data(), expected);
  if (first < 0) return {};
  data.resize(static_cast<std::size_t>(first));
  if (data.size() < expected) {
    data.shrink_to_fit();  // a file that shrank keeps no storage it no longer needs
    return data;
  }

  std::array<std::uint8_t, kTailChunk> chunk;
  for (;;) {
    const qint64 got = fill(fd, chunk.data(), chunk.size());
    if (got < 0) return {};
    data.insert(data.end(), chunk.begin(), chunk.begin() + got);
    if (static_cast<std::size_t>(got) < chunk.size()) return data;
  }
}

// True when the file's size, modification time and change time are as they were: nothing wrote
// to it, truncated it or changed its status in between.
bool unchanged(const struct stat& before, const struct stat& after) {
  return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
         before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
         before.st_ctim.tv_sec == after.st_ctim.tv_sec &&
         before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

// The whole file, or empty when it changed while it was read: a writer the lease could not
// hold off (a file that cannot be leased, or a lease the kernel broke once its break time ran
// out) would leave a mix of two versions, or a part of one.
ByteBuffer read_one_version(int fd, const struct stat& opened) {
  ByteBuffer data = read_to_end(fd, static_cast<std::size_t>(opened.st_size));
  struct stat after {};
  if (::fstat(fd, &after) != 0 || !unchanged(opened, after)) return {};
  return data;
}

}  // namespace

ByteBuffer read_whole_file(const QString& name) {
  const std::string path = path_bytes(name).value_or(std::string());
  // Checked before opening, so that a pipe is never opened and nothing waits on a device.
  const auto before = status_of(path);
  if (!before || !S_ISREG(before->st_mode)) return {};

  // The path may have been replaced since: the open does not wait, and fstat tells what it got.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened {};
  if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return {};
  // Writers are kept out until the whole file is in; a file that one is writing right now
  // would be half a file, so it reads as empty.
  const ReadLease lease(file.get());
  if (lease.writer_present()) return {};
  try {
    return read_one_version(file.get(), opened);
  } catch (const std::bad_alloc&) {
    return {};
  } catch (const std::length_error&) {
    return {};
  }
}

std::optional<qint64> regular_file_size(const QString& path) {
  const auto status = status_of(path_bytes(path).value_or(std::string()));
  if (!status || !S_ISREG(status->st_mode)) return std::nullopt;
  return static_cast<qint64>(status->st_size);
}

}  // namespace platform
