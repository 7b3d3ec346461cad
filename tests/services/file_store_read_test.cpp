// Whole-file reads and file sizes: regular files only, nothing that can block, and never more
// than the stored format can hold.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstdint>

#include "platform/services/file_store.h"
#include "scratch_folder.h"

namespace {

using cipher::ByteBuffer;
using platform::read_whole_file;
using platform::regular_file_size;
using velmora_test::bytes_of;
using velmora_test::ChildEnd;
using velmora_test::run_in_child;

ByteBuffer pattern(std::size_t size) {
  ByteBuffer data(size);
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return data;
}

class ReadWholeFile : public velmora_test::ScratchFolder {
 protected:
  QString make_fifo(const QString& name) const {
    EXPECT_EQ(mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
    return path(name);
  }

  QString make_socket(const QString& name) {
    socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray where = QFile::encodeName(path(name));
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", where.constData());
    EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return path(name);
  }

  QString make_link(const QString& name, const QString& target) const {
    EXPECT_TRUE(QFile::link(target, path(name)));
    return path(name);
  }

  QString make_sparse(const QString& name, qint64 size) const {
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(size));
    return file.fileName();
  }

  void TearDown() override {
    if (socket_ >= 0) close(socket_);
  }

 private:
  int socket_ = -1;
};

TEST_F(ReadWholeFile, ReadsRegularFilesAndLinksToThemWhole) {
  // 200 KiB runs past the size the file was opened with in several chunks when it grows, and
  // is read at once when it does not.
  for (const std::size_t size : {1u, 8u, 65536u, 65537u, 200u * 1024u}) {
    SCOPED_TRACE(size);
    const ByteBuffer data = pattern(size);
    const QString file = put("data.bin", data);
    EXPECT_EQ(read_whole_file(file), data);
    EXPECT_EQ(read_whole_file(make_link("link.bin", file)), data);
    EXPECT_EQ(regular_file_size(make_link("link2.bin", file)), static_cast<qint64>(size));
    QFile::remove(path("link.bin"));
    QFile::remove(path("link2.bin"));
  }
  const ByteBuffer with_zeros = bytes_of(std::string("a\0b\0\0c", 6));
  EXPECT_EQ(read_whole_file(put("zeros.bin", with_zeros)), with_zeros);
}

TEST_F(ReadWholeFile, EverythingButARegularFileReadsEmptyAtOnce) {
  const QString fifo = make_fifo("pipe");
  const std::vector<std::pair<const char*, QString>> cases = {
      {"empty path", QString()},
      {"missing file", path("missing.bin")},
      {"zero-byte file", put("empty.bin", {})},
      {"folder", path(".")},
      {"pipe", fifo},
      {"link to a pipe", make_link("pipe_link", fifo)},
      {"dangling link", make_link("dangling", path("nowhere"))},
      {"socket", make_socket("socket")},
      {"endless device", "/dev/zero"},
      {"empty device", "/dev/null"},
  };
  for (const auto& [name, where] : cases) {
    SCOPED_TRACE(name);
    // A child process, so that a read that blocks fails the test instead of hanging it.
    EXPECT_EQ(run_in_child([&] { return read_whole_file(where).empty(); }, std::chrono::seconds(5)),
              ChildEnd::passed);
    if (std::string(name) != "zero-byte file") {
      EXPECT_EQ(regular_file_size(where), std::nullopt);
    }
  }
  EXPECT_EQ(regular_file_size(path("empty.bin")), 0);
}

TEST_F(ReadWholeFile, SizesBeyondTheFormatAreReportedWithoutReading) {
  // Sparse files: their sizes cost no disk space. Which sizes an operation takes is the
  // handlers' rule; the store only tells them.
  for (const qint64 size : {std::int64_t{INT32_MAX}, std::int64_t{INT32_MAX} + 1}) {
    EXPECT_EQ(regular_file_size(make_sparse(QString("sparse_%1.bin").arg(size), size)), size);
  }
}

TEST_F(ReadWholeFile, UnreadableFileReadsEmpty) {
  open_to_everyone();
  const QString file = put("secret.bin", bytes_of("secret"));
  ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0), 0);
  EXPECT_EQ(
      run_in_child([&] { return velmora_test::drop_root() && read_whole_file(file).empty(); }),
      ChildEnd::passed);
}

// Kernel files whose stated size is not their content: the read goes by the end of the file.
TEST(ReadWholeFileSizes, ContentLongerOrShorterThanStatedReadsToItsEnd) {
  // Stated as 0 bytes, yet it has content.
  const ByteBuffer status = read_whole_file("/proc/self/status");
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(std::string(status.begin(), status.begin() + 5), "Name:");

  // Stated as a whole page, yet holds one short line: no padding may follow it.
  const QString setting = "/sys/kernel/mm/transparent_hugepage/enabled";
  if (regular_file_size(setting).value_or(0) != 4096) GTEST_SKIP() << "no such kernel file";
  const ByteBuffer line = read_whole_file(setting);
  ASSERT_FALSE(line.empty());
  EXPECT_LT(line.size(), 4096u);
  EXPECT_EQ(line.back(), '\n');
  EXPECT_EQ(std::count(line.begin(), line.end(), 0), 0);
}

}  // namespace
