// Safe saves: the target is replaced only once every byte is written, and a failed save leaves
// the old file byte for byte as it was with nothing beside it. Each failure here holds for
// root too.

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
using velmora_test::run_in_child;

mode_t permission_bits(const QString& path) {
  struct stat status {};
  stat(QFile::encodeName(path).constData(), &status);
  return status.st_mode & 07777;
}

class WriteWholeFile : public velmora_test::ScratchFolder {
 protected:
  void SetUp() override { old_file_ = put("old.txt", old_bytes_); }

  // After a failed save the folder holds only what it held before, the old file unchanged.
  void expect_untouched(const QStringList& before) const {
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(content(old_file_), old_bytes_);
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
  }
}

TEST_F(WriteWholeFile, ReplacesExistingFileKeepingItsPermissions) {
  for (const mode_t mode : {0600, 0640, 0664, 0755}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(chmod(QFile::encodeName(old_file_).constData(), mode), 0);
    const ByteBuffer shorter = bytes_of("short");
    ASSERT_TRUE(write_whole_file(old_file_, shorter));
    EXPECT_EQ(content(old_file_), shorter);  // replaced whole, not overwritten in place
    EXPECT_EQ(permission_bits(old_file_), mode);
  }
  EXPECT_EQ(entries(), QStringList{"old.txt"});
}

TEST_F(WriteWholeFile, SavingThroughALinkReplacesItsTarget) {
  ASSERT_TRUE(QFile::link(old_file_, path("link.txt")));
  ASSERT_TRUE(write_whole_file(path("link.txt"), new_bytes_));
  EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
  EXPECT_EQ(content(old_file_), new_bytes_);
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
