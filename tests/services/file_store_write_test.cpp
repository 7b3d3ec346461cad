// Safe saves: the target is replaced only once every byte is written, and a failed save leaves
// the old file byte for byte as it was with nothing beside it. Each failure here holds for
// root too.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QFileInfo>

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

mode_t permission_bits(const QString& path) { return status_of(path).st_mode & 07777; }

// The file a path names before a save, held open so that its inode and bytes can be looked at
// afterwards, whatever the save did to the name.
class HeldFile {
 public:
  explicit HeldFile(const QString& path)
      : path_(path), fd_(open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}
  ~HeldFile() {
    if (fd_ >= 0) close(fd_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Whether the name now leads to another file than the one held: replaced, not rewritten.
  bool replaced() const {
    struct stat held {};
    fstat(fd_, &held);
    return status_of(path_).st_ino != held.st_ino;
  }
  // The bytes of the file held, whatever its name leads to now.
  ByteBuffer bytes() const {
    struct stat held {};
    fstat(fd_, &held);
    ByteBuffer data(static_cast<std::size_t>(held.st_size));
    if (pread(fd_, data.data(), data.size(), 0) != static_cast<ssize_t>(data.size())) return {};
    return data;
  }

 private:
  QString path_;
  int fd_;
};

mode_t current_umask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Makes folders inside `base`, one level at a time and each relative to the one before, so no
// call sees a long path, until the last one's path is `length` bytes long; returns that path.
std::string make_deep_folder(const std::string& base, std::size_t length) {
  std::string folder = base;
  int parent = open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  while (parent >= 0 && folder.size() < length) {
    const std::size_t room = length - folder.size();  // a slash and a name
    // Names of 200 bytes, the last two shared out so that neither is empty.
    const std::size_t size = room > 201 ? std::min<std::size_t>(200, room - 3) : room - 1;
    const std::string name(size, 'd');
    const int child = mkdirat(parent, name.c_str(), 0755) == 0
                          ? openat(parent, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)
                          : -1;
    close(parent);
    parent = child;
    folder += "/" + name;
  }
  if (parent < 0) return {};
  close(parent);
  return folder;
}

class WriteWholeFile : public velmora_test::ScratchFolder {
 protected:
  void SetUp() override { old_file_ = put("old.txt", old_bytes_); }

  // After a failed save the folder holds only what it held before, the old file unchanged.
  void expect_untouched(const QStringList& before) const {
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(content(old_file_), old_bytes_);
  }

  // Makes the old file belong to `owner` with `mode`; false when this process may not.
  bool give_old_file(uid_t owner, mode_t mode) const {
    const QByteArray name = QFile::encodeName(old_file_);
    return chown(name.constData(), owner, owner) == 0 && chmod(name.constData(), mode) == 0;
  }

  const ByteBuffer old_bytes_ = bytes_of("the only copy of the old file");
  const ByteBuffer new_bytes_ = bytes_of("new content");
  QString old_file_;
};

TEST_F(WriteWholeFile, CreatesFileWithEveryByte) {
  ByteBuffer large(3 * 1024 * 1024 + 5);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i ^ i >> 9);
  const std::vector<std::pair<const char*, ByteBuffer>> cases = {
      {"empty buffer", {}}, {"short text", new_bytes_}, {"several MiB", large}};
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    const QString target = path(QString("new_%1.bin").arg(data.size()));
    ASSERT_TRUE(write_whole_file(target, data));
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(content(target), data);
    EXPECT_EQ(permission_bits(target), 0666 & ~current_umask());
  }
}

TEST_F(WriteWholeFile, ReplacesExistingFileKeepingItsPermissions) {
  for (const mode_t mode : {0600, 0640, 0664, 0755}) {
    SCOPED_TRACE(mode);
    put("old.txt", old_bytes_);
    ASSERT_EQ(chmod(QFile::encodeName(old_file_).constData(), mode), 0);
    const HeldFile old(old_file_);
    const ByteBuffer shorter = bytes_of("short");
    ASSERT_TRUE(write_whole_file(old_file_, shorter));
    EXPECT_EQ(content(old_file_), shorter);
    EXPECT_TRUE(old.replaced());  // a new file, not the old one overwritten
    EXPECT_EQ(old.bytes(), old_bytes_);
    EXPECT_EQ(permission_bits(old_file_), mode);
  }
  EXPECT_EQ(entries(), QStringList{"old.txt"});
}

// Who saves over whose file, and how the file must look afterwards: its mode bits and owner are
// those it had, whichever way the save went. A file whose owner the saver cannot give away is
// rewritten in place.
struct IdentityCase {
  const char* name;
  uid_t file_owner;
  mode_t mode;
  bool save_as_nobody;
  bool replaced;
};

TEST_F(WriteWholeFile, KeepsModeAndOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to other users needs root";
  open_to_everyone();
  const IdentityCase cases[] = {
      {"root over another user's read-only file", kNobody, 0444, false, true},
      {"root over another user's file with set-group-ID", kNobody, 02750, false, true},
      {"user over root's file it may write, in a shared folder", 0, 0666, true, false},
  };
  for (const IdentityCase& row : cases) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(give_old_file(row.file_owner, row.mode));
    const HeldFile old(old_file_);
    EXPECT_EQ(run_in_child([&] {
                return (!row.save_as_nobody || velmora_test::drop_root()) &&
                       write_whole_file(old_file_, new_bytes_);
              }),
              ChildEnd::passed);
    EXPECT_EQ(content(old_file_), new_bytes_);
    EXPECT_EQ(permission_bits(old_file_), row.mode);
    EXPECT_EQ(status_of(old_file_).st_uid, row.file_owner);
    EXPECT_EQ(old.replaced(), row.replaced);
    EXPECT_EQ(entries(), QStringList{"old.txt"});
    ASSERT_TRUE(give_old_file(0, 0644));
    put("old.txt", old_bytes_);
  }
}

TEST_F(WriteWholeFile, SavesAtAPathNearTheLongestAllowed) {
  // The folder's path alone leaves no room for a hidden name built from the whole path.
  constexpr std::size_t kPathLength = 4090;
  const std::string folder =
      make_deep_folder(QFile::encodeName(path(".")).toStdString(), kPathLength - 8);
  ASSERT_FALSE(folder.empty());
  const QString deep = QFile::decodeName(QByteArray::fromStdString(folder));
  const QString fresh = deep + "/new.bin";
  const QString existing = deep + "/old.bin";
  ASSERT_EQ(QFile::encodeName(existing).size(), kPathLength);
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the only copy of the old file");
  }
  ASSERT_EQ(chmod(QFile::encodeName(existing).constData(), 0640), 0);
  const HeldFile old(existing);

  EXPECT_TRUE(write_whole_file(fresh, new_bytes_));
  EXPECT_EQ(content(fresh), new_bytes_);
  EXPECT_TRUE(write_whole_file(existing, new_bytes_));
  EXPECT_EQ(content(existing), new_bytes_);
  EXPECT_TRUE(old.replaced());  // a single-named file is replaced here as anywhere
  EXPECT_EQ(permission_bits(existing), 0640);
  EXPECT_EQ(QDir(deep).entryList(QDir::Files | QDir::Hidden), (QStringList{"new.bin", "old.bin"}));
}

TEST_F(WriteWholeFile, SavesUnderTheLongestNameAFolderTakes) {
  // The hidden name of the new file has to fit beside a name that fills the whole limit.
  const QString longest = path(QString(255, 'n'));
  ASSERT_TRUE(write_whole_file(longest, new_bytes_));
  EXPECT_EQ(content(longest), new_bytes_);
  ASSERT_EQ(chmod(QFile::encodeName(longest).constData(), 0640), 0);
  const HeldFile old(longest);
  ASSERT_TRUE(write_whole_file(longest, old_bytes_));
  EXPECT_EQ(content(longest), old_bytes_);
  EXPECT_TRUE(old.replaced());  // not rewritten in place for want of a hidden name
  EXPECT_EQ(permission_bits(longest), 0640);
  EXPECT_EQ(entries(), (QStringList{QString(255, 'n'), "old.txt"}));
}

TEST_F(WriteWholeFile, EveryNameOfAHardLinkedFileSeesTheNewBytes) {
  ASSERT_EQ(link(QFile::encodeName(old_file_).constData(),
                 QFile::encodeName(path("second.txt")).constData()),
            0);
  const HeldFile old(old_file_);
  ASSERT_TRUE(write_whole_file(path("second.txt"), new_bytes_));
  EXPECT_EQ(content(old_file_), new_bytes_);
  EXPECT_EQ(content(path("second.txt")), new_bytes_);
  EXPECT_FALSE(old.replaced());
  EXPECT_EQ(entries(), (QStringList{"old.txt", "second.txt"}));
}

TEST_F(WriteWholeFile, FileInAFolderThatCannotBeWrittenIsSavedInPlace) {
  // The user may write the file but not create anything beside it.
  ASSERT_EQ(chmod(QFile::encodeName(old_file_).constData(), 0666), 0);
  ASSERT_EQ(chmod(QFile::encodeName(path(".")).constData(), 0555), 0);
  const HeldFile old(old_file_);
  const ByteBuffer longer = bytes_of("a longer new content than the old file held, by far");
  EXPECT_EQ(run_in_child([&] {
              return velmora_test::drop_root() && write_whole_file(old_file_, longer) &&
                     write_whole_file(old_file_, new_bytes_);
            }),
            ChildEnd::passed);
  ASSERT_EQ(chmod(QFile::encodeName(path(".")).constData(), 0755), 0);
  EXPECT_EQ(content(old_file_), new_bytes_);  // cut to the new length
  EXPECT_FALSE(old.replaced());
  EXPECT_EQ(entries(), QStringList{"old.txt"});
}

TEST_F(WriteWholeFile, RefusedReservationLeavesTheFileInPlaceUntouched) {
  // A second name makes the save go in place; the size limit refuses the new length.
  ASSERT_EQ(link(QFile::encodeName(old_file_).constData(),
                 QFile::encodeName(path("second.txt")).constData()),
            0);
  const QStringList before = entries();
  const ByteBuffer large(1024 * 1024, 0xab);
  EXPECT_EQ(run_in_child([&] {
              signal(SIGXFSZ, SIG_IGN);
              const rlimit limit{64 * 1024, 64 * 1024};
              return setrlimit(RLIMIT_FSIZE, &limit) == 0 && !write_whole_file(old_file_, large);
            }),
            ChildEnd::passed);
  expect_untouched(before);
  EXPECT_EQ(status_of(old_file_).st_size, static_cast<off_t>(old_bytes_.size()));
}

TEST_F(WriteWholeFile, SavingThroughALinkReplacesItsTarget) {
  ASSERT_TRUE(QFile::link(old_file_, path("link.txt")));
  ASSERT_TRUE(write_whole_file(path("link.txt"), new_bytes_));
  EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
  EXPECT_EQ(content(old_file_), new_bytes_);
}

// Sets a kernel setting for the life of the guard, then puts the old value back.
class KernelSetting {
 public:
  KernelSetting(const QString& file, const QByteArray& value) : file_(file) {
    QFile setting(file_);
    if (!setting.open(QIODevice::ReadWrite)) return;
    old_ = setting.readAll().trimmed();
    set_ = setting.seek(0) && setting.write(value) == value.size();
  }
  ~KernelSetting() {
    QFile setting(file_);
    if (set_ && setting.open(QIODevice::WriteOnly)) setting.write(old_);
  }
  KernelSetting(const KernelSetting&) = delete;
  KernelSetting& operator=(const KernelSetting&) = delete;

  bool set() const { return set_; }

 private:
  QString file_;
  QByteArray old_;
  bool set_ = false;
};

TEST_F(WriteWholeFile, LinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "planting a link as another user needs root";
  const KernelSetting protection("/proc/sys/fs/protected_symlinks", "1");
  if (!protection.set()) GTEST_SKIP() << "fs.protected_symlinks cannot be set here";
  // A sticky folder everyone may write in, as /tmp is, and a file of root's beside it.
  open_to_everyone();
  ASSERT_TRUE(QDir(path(".")).mkdir("shared"));
  ASSERT_EQ(chmod(QFile::encodeName(path("shared")).constData(), 01777), 0);
  const QString planted = path("shared/out.des");
  const QByteArray from = QFile::encodeName(planted);
  const QByteArray to = QFile::encodeName(old_file_);
  ASSERT_EQ(run_in_child([&] {
              return velmora_test::drop_root() && symlink(to.constData(), from.constData()) == 0;
            }),
            ChildEnd::passed);
  const QStringList before = entries();

  EXPECT_FALSE(write_whole_file(planted, new_bytes_));
  expect_untouched(before);
  EXPECT_TRUE(QFileInfo(planted).isSymLink());
  EXPECT_EQ(QDir(path("shared"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"out.des"});
}

TEST_F(WriteWholeFile, RefusedSavesTouchNothing) {
  ASSERT_TRUE(QDir(path(".")).mkdir("folder"));
  ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
  const QStringList before = entries();
  const std::vector<std::pair<const char*, QString>> cases = {
      {"empty path", QString()},
      {"missing parent folder", path("no_such_folder/out.bin")},
      {"path through a regular file", old_file_ + "/out.bin"},
      {"target is a folder", path("folder")},
      {"target is a pipe", path("pipe")},
  };
  for (const auto& [name, target] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(write_whole_file(target, new_bytes_));
    expect_untouched(before);
  }
}

TEST_F(WriteWholeFile, ReadOnlyTargetIsRefusedThoughItsFolderIsWritable) {
  // Renaming over the file would succeed: the save has to ask the file itself.
  open_to_everyone();
  ASSERT_EQ(chmod(QFile::encodeName(old_file_).constData(), 0444), 0);
  const QStringList before = entries();
  EXPECT_EQ(run_in_child([&] {
              return velmora_test::drop_root() && !write_whole_file(old_file_, new_bytes_);
            }),
            ChildEnd::passed);
  expect_untouched(before);
}

TEST_F(WriteWholeFile, WriteFailingPartWayKeepsTheOldFile) {
  // A file-size limit makes the write fail once 64 KiB are out, whoever runs the test.
  const ByteBuffer large(1024 * 1024, 0xab);
  const QStringList before = entries();
  const auto end = run_in_child([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0 && !write_whole_file(old_file_, large);
  });
  EXPECT_EQ(end, ChildEnd::passed);
  expect_untouched(before);
}

}  // namespace
