#include "platform/services/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <new>

#include "cipher/format_limits.h"

namespace platform {
namespace {

using cipher::ByteBuffer;
using cipher::kMaxDataLength;

// What is read at a time once the size the file had when it was opened has been read.
constexpr std::size_t kTailChunk = 64 * 1024;

// The status of what `path` names, symlinks followed; nullopt when there is nothing there.
std::optional<struct stat> status_of(const QString& path) {
  struct stat status {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0) {
    return std::nullopt;
  }
  return status;
}

bool is_readable_size(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_size <= kMaxDataLength;
}

// Owns an open descriptor and closes it on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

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
  if (data.size() < expected) return data;

  std::array<std::uint8_t, kTailChunk> chunk;
  for (;;) {
    const qint64 got = fill(fd, chunk.data(), chunk.size());
    if (got < 0 || static_cast<qint64>(data.size()) + got > kMaxDataLength) return {};
    data.insert(data.end(), chunk.begin(), chunk.begin() + got);
    if (static_cast<std::size_t>(got) < chunk.size()) return data;
  }
}

}  // namespace

ByteBuffer read_whole_file(const QString& path) {
  // Checked before opening, so that a pipe is never opened and nothing waits on a device.
  const auto before = status_of(path);
  if (!before || !is_readable_size(*before)) return {};

  // The path may have been replaced since: the open does not wait, and fstat tells what it got.
  const Descriptor file(
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened {};
  if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !is_readable_size(opened)) return {};
  try {
    return read_to_end(file.get(), static_cast<std::size_t>(opened.st_size));
  } catch (const std::bad_alloc&) {
    return {};
  }
}

bool write_whole_file(const QString& path, const ByteBuffer& data) {
  if (path.isEmpty()) return false;
  const QFileInfo target(path);
  if (target.exists() && (!target.isFile() || !target.isWritable())) return false;

  QSaveFile file(path);
  file.setDirectWriteFallback(false);  // never write into the target itself
  if (!file.open(QIODevice::WriteOnly)) return false;
  const auto size = static_cast<qint64>(data.size());
  // A short write is not an error to QIODevice, so every byte is counted.
  if (size > 0 && file.write(reinterpret_cast<const char*>(data.data()), size) != size) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

std::optional<qint64> regular_file_size(const QString& path) {
  const auto status = status_of(path);
  if (!status || !S_ISREG(status->st_mode)) return std::nullopt;
  return static_cast<qint64>(status->st_size);
}

}  // namespace platform
