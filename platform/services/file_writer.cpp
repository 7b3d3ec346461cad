// Saving a buffer over a file without ever losing what was there. There are two ways:
//
// - Replacing: the bytes go to a new file beside the target, which is synced, given the old
//   file's mode bits, owner, group and extended attributes, and renamed over the target.
//   Whatever fails, the target is the old file or the new one, never a mix.
// - Rewriting in place: where a rename would change what the file is (a second name would keep
//   the old bytes; the owner or an attribute cannot be kept) or cannot be made (the folder is
//   not writable), the file itself is rewritten. Its new length is reserved first, so a full
//   disk or a size limit is found before any old byte has changed: with fallocate, or where the
//   file system has none (NTFS through FUSE, NFS, ext2), by writing the bytes past the old end
//   and syncing them; a refused reservation cuts the file back to its old length. What this
//   does not promise: a file system that needs fresh room to overwrite bytes it already holds
//   (copy-on-write, compression, an old file with holes where fallocate is missing) can still
//   run out of room part-way, and a kill that cannot be caught or a power loss during the
//   rewrite leaves the file part-written.
//
// A folder that refuses the hidden name of the new content (too long, or not in its character
// set) fails the save: the in-place road is for files that must keep what they are, not a way
// around a name.
//
// The name the user chose is opened as given, so the kernel itself follows a symlink and
// applies its protections (fs.protected_symlinks refuses a link that another user planted in a
// sticky folder); the replace road then works in the folder of the file the link leads to.

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/byte_text.h"
#include "platform/services/descriptor.h"
#include "platform/services/extended_attributes.h"
#include "platform/services/file_store.h"
#include "platform/services/held_signals.h"
#include "platform/services/temporary_file.h"

namespace platform {
namespace {

using cipher::ByteBuffer;

// Large writes go out in slices of this size; the kernel handles them far better than one
// write of the whole buffer.
constexpr std::size_t kSlice = std::size_t{1} << 20;

enum class Outcome { saved, failed, rewrite_in_place };

// Bytes of zeros that reserve room where the file system cannot, a slice at a time.
const std::array<std::uint8_t, 64 * 1024> kZeros{};

// Writes every byte of `data` at the descriptor's offset, a slice at a time.
bool write_all(int fd, const ByteBuffer& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const std::size_t slice = std::min(kSlice, data.size() - done);
    const ssize_t wrote = ::write(fd, data.data() + done, slice);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// The file being replaced: open for writing, with its status.
struct OldFile {
  int fd;
  struct stat status;
};

// Gives the new file the old one's owner, group, mode bits and extended attributes (its access
// list among them); false when any of them cannot be given exactly (an ordinary user cannot
// give a file away, nor always keep a set-group-ID bit or set a security attribute).
bool take_identity(int fd, const OldFile& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if ((now.st_uid != old.status.st_uid || now.st_gid != old.status.st_gid) &&
      ::fchown(fd, old.status.st_uid, old.status.st_gid) != 0) {
    return false;
  }
  // After the owner: changing it clears the set-user-ID and set-group-ID bits and file
  // capabilities. An access list sets the group bits again, to the same mask the old mode shows.
  const mode_t bits = old.status.st_mode & 07777;
  return ::fchmod(fd, bits) == 0 && copy_extended_attributes(old.fd, fd) &&
         ::fstat(fd, &now) == 0 && (now.st_mode & 07777) == bits;
}

// Writes the bytes to a new file and renames it over `target`. `old` is the file it replaces,
// or null for a new file.
Outcome replace(const std::string& target, const OldFile* old, const ByteBuffer& data) {
  std::optional<TemporaryFile> temporary = TemporaryFile::create_beside(target);
  // What a refusal of the folder's leads to; errno is read before anything else can change it.
  const auto refused = [old] {
    return old != nullptr && !refuses_name(errno) ? Outcome::rewrite_in_place : Outcome::failed;
  };
  if (!temporary) return refused();
  if (old != nullptr && !take_identity(temporary->fd(), *old)) return Outcome::rewrite_in_place;
  if (!write_all(temporary->fd(), data) || ::fsync(temporary->fd()) != 0) return Outcome::failed;
  return temporary->rename_over() ? Outcome::saved : refused();
}

// Writes zeros from `from` up to `to`, for a file system that cannot reserve room otherwise,
// and syncs them so that the room is taken on the disk, not only promised by its cache.
bool write_room(int fd, off_t from, off_t to) {
  while (from < to) {
    const auto slice = static_cast<std::size_t>(std::min<off_t>(kZeros.size(), to - from));
    const ssize_t wrote = ::pwrite(fd, kZeros.data(), slice, from);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    from += wrote;
  }
  return ::fsync(fd) == 0;
}

// Reserves the file's new length; a reservation the file system refuses (no space, a size
// limit) leaves the file as it was. A length no longer than the old one needs none.
bool reserve(int fd, off_t length, off_t old_length) {
  if (length == 0) return true;
  int result;
  do {
    result = ::fallocate(fd, 0, 0, length);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return true;
  if ((errno == EOPNOTSUPP || errno == ENOSYS) &&
      (length <= old_length || write_room(fd, old_length, length))) {
    return true;
  }
  struct stat now {};
  if (::fstat(fd, &now) == 0 && now.st_size != old_length) ::ftruncate(fd, old_length);
  return false;
}

bool rewrite_in_place(int fd, const ByteBuffer& data) {
  struct stat before {};
  const auto length = static_cast<off_t>(data.size());
  return ::fstat(fd, &before) == 0 && reserve(fd, length, before.st_size) &&
         ::lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, data) && ::ftruncate(fd, length) == 0 &&
         ::fsync(fd) == 0;
}

// The file a symlink leads to, or "" for a link that leads nowhere.
std::string resolved(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

// The path whose folder and name the replace road works in: `given` itself, or the file a
// symlink there leads to; taken only while it still names the file that was opened, else "".
std::string path_of_opened(const std::string& given, const struct stat& opened) {
  struct stat entry {};
  if (::lstat(given.c_str(), &entry) != 0) return {};
  const std::string target = S_ISLNK(entry.st_mode) ? resolved(given) : given;
  struct stat now {};
  if (target.empty() || ::lstat(target.c_str(), &now) != 0 || now.st_dev != opened.st_dev ||
      now.st_ino != opened.st_ino) {
    return {};
  }
  return target;
}

}  // namespace

bool write_whole_file(const QString& path, const ByteBuffer& data) {
  const std::string given = path_bytes(path).value_or(std::string());
  if (given.empty()) return false;
  // A signal to end the program waits until the file is whole again, new or old.
  const HeldSignals held;
  // Looked at before opening, so that nothing but a regular file is ever opened.
  struct stat entry {};
  if (::stat(given.c_str(), &entry) != 0) {
    // Nothing there makes a new file; a symlink that leads nowhere is refused.
    return errno == ENOENT && ::lstat(given.c_str(), &entry) != 0 && errno == ENOENT &&
           replace(given, nullptr, data) == Outcome::saved;
  }
  if (!S_ISREG(entry.st_mode)) return false;

  // Whether the file may be written at all is the file system's decision.
  const Descriptor file(::open(given.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  struct stat opened {};
  if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return false;
  if (opened.st_nlink == 1) {
    // Saving through a symlink replaces the file it leads to; the link stays a link.
    const std::string target = path_of_opened(given, opened);
    if (target.empty()) return false;
    const OldFile old_file{file.get(), opened};
    const Outcome outcome = replace(target, &old_file, data);
    if (outcome != Outcome::rewrite_in_place) return outcome == Outcome::saved;
  }
  return rewrite_in_place(file.get(), data);
}

}  // namespace platform
