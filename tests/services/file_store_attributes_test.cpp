// What a replacing save carries over besides the bytes: the old file's extended attributes and
// access list. And what a save killed half-way leaves: the old file, and nothing beside it.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <thread>

#include "platform/services/file_store.h"
#include "scratch_folder.h"

namespace {

using cipher::ByteBuffer;
using platform::write_whole_file;
using velmora_test::bytes_of;
using velmora_test::ChildEnd;
using velmora_test::kNobody;
using velmora_test::run_in_child;
using velmora_test::status_of;

// One entry of a POSIX access list as the kernel stores it in system.posix_acl_*.
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t permissions;
  std::uint32_t id;
};
// Tag values of the kernel's stored access-list form; kNoId fills the id of entries that name no
// user or group.
constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10,
                        kOther = 0x20;
constexpr std::uint32_t kNoId = 0xffffffff;

// The stored form: a little-endian version 2 header, then the entries in tag and id order.
std::string stored_acl(std::initializer_list<AclEntry> entries) {
  std::string bytes;
  const auto put = [&bytes](std::uint32_t value, int width) {
    // Writes the low `width` bytes of value, lowest first, which makes the form little-endian.
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
  };
  // Example: put(2, 4) appends 02 00 00 00, and each entry then adds 2+2+4 bytes, so a five-entry
  // list is 44 bytes.
  put(2, 4);
  for (const AclEntry& entry : entries) {
    put(entry.tag, 2);
    put(entry.permissions, 2);
    put(entry.id, 4);
  }
  return bytes;
}

// user::rw-, user:nobody:r--, group::---, mask::r--, other::---: the owning group shut out.
const std::string kGroupShutOut = stored_acl({{kUserObj, 6, kNoId},
                                              {kUser, 4, kNobody},
                                              {kGroupObj, 0, kNoId},
                                              {kMask, 4, kNoId},
                                              {kOther, 0, kNoId}});
const std::string kFolderDefault = stored_acl({{kUserObj, 7, kNoId},
                                               {kUser, 7, kNobody},
                                               {kGroupObj, 5, kNoId},
                                               {kMask, 7, kNoId},
                                               {kOther, 5, kNoId}});

using Attributes = std::map<std::string, std::string>;

// listxattr fills names with names each ended by a zero byte, so each step moves past one name and
// its terminator. A failed list (-1) leaves the map empty, and a value that cannot be read is kept
// as empty.
Attributes attributes_of(const QString& path) {
  const QByteArray file = QFile::encodeName(path);
  char names[4096];
  const ssize_t length = listxattr(file.constData(), names, sizeof names);
  Attributes found;
  for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(strlen(names + at)) + 1) {
    char value[4096];
    const ssize_t size = getxattr(file.constData(), names + at, value, sizeof value);
    found[names + at] = std::string(value, size < 0 ? 0 : static_cast<std::size_t>(size));
  }
  return found;
}

// True only when setxattr succeeds; flag 0 creates the attribute or replaces its value.
bool set_attribute(const QString& path, const std::string& name, const std::string& value) {
  return setxattr(QFile::encodeName(path).constData(), name.c_str(), value.data(), value.size(),
                  0) == 0;
}

// An attribute on the old file (or a default list on its folder), who saves over it, and
// whether the save can replace the file or has to go in place to keep the attribute.
struct AttributeCase {
  const char* name;
  std::string attribute;
  std::string value;
  bool on_folder = false;  // a default list of the folder, which the file does not carry
  bool saved_by_nobody = false;
  bool replaced = true;
};

// Lets gtest print a row by its name rather than as raw bytes.
void PrintTo(const AttributeCase& row, std::ostream* out) { *out << row.name; }

class KeepsAttributes : public velmora_test::ScratchFolder,
                        public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(KeepsAttributes, WhenReplacingTheOldFile) {
  const AttributeCase& row = GetParam();
  // This row gives the file to nobody and drops root before saving, which needs root to begin
  // with.
  if (row.saved_by_nobody && geteuid() != 0) GTEST_SKIP() << "setting this attribute needs root";
  const QString target = path("old.txt");
  const QString carrier = row.on_folder ? path(".") : target;
  // The default list goes on the folder before the file exists, so the file is created under it.
  if (row.on_folder && !set_attribute(carrier, row.attribute, row.value)) {
    GTEST_SKIP() << "the file system here holds no " << row.attribute << ": " << strerror(errno);
  }
  put("old.txt", bytes_of("the only copy of the old file"));
  // The new file took an access list from the folder's default; with it removed, the comparison
  // below also needs the replacing file to end without one.
  if (row.on_folder) removexattr(QFile::encodeName(target).constData(), "system.posix_acl_access");
  if (!row.on_folder && !set_attribute(target, row.attribute, row.value)) {
    GTEST_SKIP() << "the file system here holds no " << row.attribute << ": " << strerror(errno);
  }
  if (row.saved_by_nobody) {
    open_to_everyone();
    // After dropping root the saver owns the file, and mode 0644 lets it write.
    ASSERT_EQ(chown(QFile::encodeName(target).constData(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0644), 0);
  }
  const Attributes before = attributes_of(target);
  const struct stat old = status_of(target);
  const ByteBuffer data = bytes_of("new content");
  // For the nobody row drop_root must succeed first, or write_whole_file is never tried.
  EXPECT_EQ(run_in_child([&] {
              return (!row.saved_by_nobody || velmora_test::drop_root()) &&
                     write_whole_file(target, data);
            }),
            ChildEnd::passed);
  EXPECT_EQ(content(target), data);
  EXPECT_EQ(attributes_of(target), before);
  EXPECT_EQ(status_of(target).st_mode, old.st_mode);
  // A new inode means the old file was replaced by another; the same inode means it was written in
  // place, as the row with the security attribute requires.
  EXPECT_EQ(status_of(target).st_ino != old.st_ino, row.replaced);
  // No temporary file may be left beside the target.
  EXPECT_EQ(entries(), QStringList{"old.txt"});
}

// The empty prefix and the row name make names such as
// KeepsAttributes.WhenReplacingTheOldFile/UserAttribute.
INSTANTIATE_TEST_SUITE_P(
    , KeepsAttributes,
    ::testing::Values(AttributeCase{.name = "AccessListShuttingOutTheGroup",
                                    .attribute = "system.posix_acl_access",
                                    .value = kGroupShutOut,
                                    .replaced = true},
                      AttributeCase{.name = "UserAttribute",
                                    .attribute = "user.velmora.origin",
                                    .value = "kept",
                                    .replaced = true},
                      AttributeCase{.name = "FolderDefaultListTheFileDoesNotCarry",
                                    .attribute = "system.posix_acl_default",
                                    .value = kFolderDefault,
                                    .on_folder = true,
                                    .replaced = true},
                      AttributeCase{.name = "SecurityAttributeTheSaverMayNotSet",
                                    .attribute = "security.velmora",
                                    .value = "label",
                                    .saved_by_nobody = true,
                                    .replaced = false}),
    [](const auto& info) { return std::string(info.param.name); });

// The child's descriptor of a new file in `folder` (not `target`) that has bytes in it, or "".
std::string new_file_being_written(pid_t child, const QString& folder, const QString& target) {
  // Each entry here is a symbolic link to a file the child holds open; "." and ".." fail readlink
  // and are skipped.
  const std::string fds = "/proc/" + std::to_string(child) + "/fd";
  DIR* listing = opendir(fds.c_str());
  if (listing == nullptr) return {};
  std::string found;
  while (const dirent* entry = readdir(listing)) {
    const std::string fd = fds + "/" + entry->d_name;
    char link[4096];
    // readlink writes no terminator, so only `length` bytes are used.
    const ssize_t length = readlink(fd.c_str(), link, sizeof link - 1);
    if (length <= 0) continue;
    const QString leads_to = QFile::decodeName(QByteArray(link, static_cast<int>(length)));
    struct stat status {};
    // Only a file in the folder other than the target that already holds bytes counts; stat
    // follows the link to it. The last such descriptor found is returned.
    if (leads_to.startsWith(folder + "/") && leads_to != target && stat(fd.c_str(), &status) == 0 &&
        status.st_size > 0) {
      found = fd;
    }
  }
  closedir(listing);
  return found;
}

class KilledSave : public velmora_test::ScratchFolder {};

TEST_F(KilledSave, LeavesTheOldFileAndNothingBesideIt) {
  const ByteBuffer old_bytes = bytes_of("the only copy of the old file");
  const QString target = put("old.txt", old_bytes);
  const QString folder = QFileInfo(target).absolutePath();
  // Made before the fork, so that the child starts saving at once even in a slow build.
  const ByteBuffer large(std::size_t{512} << 20, 0x5a);
  const pid_t child = fork();
  if (child == 0) {
    write_whole_file(target, large);
    // _exit leaves the child without running the test process's exit handlers.
    _exit(0);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool caught = false;
  // Polls every 200 µs for up to 20 s, and stops early once waitpid with WNOHANG reports that the
  // child has ended.
  while (!caught && std::chrono::steady_clock::now() < deadline &&
         waitpid(child, nullptr, WNOHANG) == 0) {
    caught = !new_file_being_written(child, folder, target).empty();
    if (!caught) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // SIGKILL cannot be caught, so the save gets no chance to tidy up. The child is killed and
  // reaped even when nothing was caught, before the assertion can end the test.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(caught) << "the save ended before it could be killed while writing";
  EXPECT_EQ(content(target), old_bytes);
  EXPECT_EQ(entries(), QStringList{"old.txt"});
}

}  // namespace
