// Saves on file systems formatted elsewhere and on disks that fill up: a disk without fallocate
// that is full leaves a file rewritten in place whole, and the longest names a folder takes are
// saved, their hidden names kept within the folder's limit and its character set.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <string>

#include "platform/services/file_store.h"
#include "platform/services/temporary_file.h"
#include "scratch_folder.h"
#include "small_volume.h"

namespace {

using cipher::ByteBuffer;
using platform::hidden_name;
using platform::write_whole_file;
using velmora_test::file_content;
using velmora_test::SmallVolume;
using velmora_test::status_of;
using velmora_test::VolumeKind;
using velmora_test::write_file;

bool is_utf8(const std::string& bytes) {
  const QByteArray raw = QByteArray::fromStdString(bytes);
  return QString::fromUtf8(raw).toUtf8() == raw;
}

// Cut short for the folder's limit, a hidden name never ends inside a character, nor leaves a
// name that fits without room for it.
struct HiddenNameCase {
  const char* name;
  std::string target;
  std::size_t limit;
  std::size_t stem;  // bytes of the target's name kept
};

const std::string kLongAscii(251, 'n');
const std::string kCjk = [] {
  std::string name;
  for (int i = 0; i < 80; ++i) name += "\u6587";  // 文, three bytes in UTF-8
  return name + ".txt";                           // 244 bytes
}();

const HiddenNameCase kHiddenNames[] = {
    {"short name whole", "notes.txt", 255, 9},
    {"255-byte ASCII name cut to fit", kLongAscii + ".txt", 255, 232},
    {"CJK name cut before the character the limit splits", kCjk, 255, 231},
    {"CJK name within eCryptfs's 143 bytes, cut between two characters", kCjk, 143, 120},
    {"name of bytes that are not UTF-8 cut at the limit", std::string(240, '\xff'), 255, 232},
    {"no room but for the dots and the random part", kCjk, 23, 0},
};

TEST(HiddenName, FitsTheFolderAndCutsOnlyBetweenCharacters) {
  for (const HiddenNameCase& row : kHiddenNames) {
    SCOPED_TRACE(row.name);
    const std::optional<std::string> hidden = hidden_name(row.target, row.limit);
    ASSERT_TRUE(hidden.has_value());
    EXPECT_LE(hidden->size(), row.limit);
    EXPECT_EQ(hidden->size(), row.stem + 23);
    EXPECT_EQ(hidden->substr(1, row.stem), row.target.substr(0, row.stem));
    EXPECT_EQ(hidden->substr(row.stem + 1, 1), ".");
    EXPECT_EQ(hidden->substr(hidden->size() - 5), ".part");
    EXPECT_EQ(is_utf8(*hidden), is_utf8(row.target));
  }
  EXPECT_EQ(hidden_name(kCjk, 22), std::nullopt);
}

class OnSmallVolume : public ::testing::TestWithParam<VolumeKind> {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "making and mounting a file system needs root";
    volume_ = std::make_unique<SmallVolume>(GetParam(), 16);
    if (!volume_->mounted()) GTEST_SKIP() << volume_->error().toStdString();
  }

  // A file of `size` bytes that has a second name, so a save rewrites it in place.
  QString linked_file(std::size_t size) const {
    const QString file = volume_->path("doc.bin");
    EXPECT_TRUE(write_file(file, ByteBuffer(size, 'o')));
    EXPECT_EQ(link(QFile::encodeName(file).constData(),
                   QFile::encodeName(volume_->path("doc-link.bin")).constData()),
              0);
    return file;
  }

  // Nothing but the files named is on the volume: no hidden file was left behind.
  QStringList entries() const {
    return QDir(volume_->path("."))
        .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  }

  std::unique_ptr<SmallVolume> volume_;
};

TEST_P(OnSmallVolume, FileRewrittenInPlaceGrowsOnlyWhereThereIsRoom) {
  const QString file = linked_file(200'000);
  const ByteBuffer grown(1'000'000, 'n');
  ASSERT_TRUE(write_whole_file(file, grown));
  EXPECT_EQ(file_content(volume_->path("doc-link.bin")), grown);

  ASSERT_TRUE(write_file(file, ByteBuffer(200'000, 'o')));
  ASSERT_TRUE(volume_->fill());
  EXPECT_FALSE(write_whole_file(file, grown));
  // The old file is whole, at its old length, under both names.
  EXPECT_EQ(file_content(file), ByteBuffer(200'000, 'o'));
  EXPECT_EQ(file_content(volume_->path("doc-link.bin")), ByteBuffer(200'000, 'o'));
}

TEST_P(OnSmallVolume, LongestNamesAreSavedNewAndReplaced) {
  const QString names[] = {QString::fromStdString(kLongAscii + ".txt"),
                           QString::fromStdString(kCjk)};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString file = volume_->path(name);
    ASSERT_TRUE(write_whole_file(file, ByteBuffer(1000, 'o')));
    EXPECT_EQ(file_content(file), ByteBuffer(1000, 'o'));
    const ino_t first = status_of(file).st_ino;
    ASSERT_TRUE(write_whole_file(file, ByteBuffer(2000, 'n')));
    EXPECT_EQ(file_content(file), ByteBuffer(2000, 'n'));
    EXPECT_NE(status_of(file).st_ino, first);  // replaced, never rewritten in place
    EXPECT_EQ(entries(), QStringList{name});
    ASSERT_TRUE(QFile::remove(file));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OnSmallVolume, ::testing::ValuesIn(velmora_test::kVolumeKinds),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
