// Reads while another program writes: a file held open for writing reads as empty, a writer
// that comes during a read waits for its end, a file that cannot be leased is read as is, and a
// file that changes during the read anyway reads as empty.

#include "platform/services/read_lease.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/services/descriptor.h"
#include "platform/services/file_store.h"
#include "read_pause.h"
#include "scratch_folder.h"
#include "writer_process.h"

namespace {

using namespace std::chrono_literals;
using cipher::ByteBuffer;
using platform::Descriptor;
using platform::read_whole_file;
using platform::ReadLease;
using velmora_test::bytes_of;
using velmora_test::ChildEnd;
using velmora_test::run_in_child;
using velmora_test::WriterProcess;

Descriptor open_for_reading(const QString& path) {
  return Descriptor(open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
}

// True when a child's open of `path` for writing returns within `limit`.
bool opens_for_writing_within(const QString& path, std::chrono::milliseconds limit) {
  const QByteArray name = QFile::encodeName(path);
  return run_in_child([&] { return open(name.constData(), O_WRONLY) >= 0; }, limit) ==
         ChildEnd::passed;
}

// True when `fd` has something to read within `limit`. The wait goes on through signals, the
// lease break's among them.
bool readable_within(int fd, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(std::max(left.count(), 0L)));
    if (ready >= 0 || errno != EINTR) return ready == 1;
  }
}

using ReadWhileWritten = velmora_test::ScratchFolder;

TEST_F(ReadWhileWritten, FileHeldOpenForWritingReadsEmptyUntilTheWriterCloses) {
  const ByteBuffer data = bytes_of("half a download");
  const QString file = put("download.bin", data);
  WriterProcess writer(file);
  ASSERT_TRUE(writer.has_file_open());
  EXPECT_TRUE(read_whole_file(file).empty());

  writer.close_file();
  EXPECT_EQ(read_whole_file(file), data);
  // The lease went with the read: a writer that comes now is not kept waiting for the kernel
  // to break it, which takes 45 seconds by default.
  EXPECT_TRUE(opens_for_writing_within(file, 5s));
}

TEST_F(ReadWhileWritten, WriterThatComesDuringAReadWaitsUntilItIsDone) {
  const QString file = put("data.bin", bytes_of("data"));
  const Descriptor reading = open_for_reading(file);
  ASSERT_TRUE(reading.valid());
  int opened[2];
  ASSERT_EQ(pipe(opened), 0);
  const QByteArray name = QFile::encodeName(file);
  pid_t writer = -1;
  {
    const ReadLease lease(reading.get());
    ASSERT_TRUE(lease.held());
    writer = fork();
    if (writer == 0) {
      const char answer = open(name.constData(), O_WRONLY) >= 0 ? 'y' : 'n';
      _exit(write(opened[1], &answer, 1) == 1 ? 0 : 1);
    }
    close(opened[1]);
    // The writer's open has broken the lease, which signals this process: it must neither end
    // nor let the writer in.
    EXPECT_FALSE(readable_within(opened[0], 300ms));
  }
  const bool let_in = readable_within(opened[0], 5s);
  // A writer still waiting would wait for the kernel to break the lease, 45 seconds by default.
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  char answer = 'n';
  EXPECT_TRUE(let_in && read(opened[0], &answer, 1) == 1 && answer == 'y');
  close(opened[0]);
}

// Another user's file: only its owner, or a process with CAP_LEASE, may lease it. Root makes
// one and reads it as an ordinary user; an ordinary user reads one of the system's own files.
TEST_F(ReadWhileWritten, FileThatCannotBeLeasedIsReadAsItStands) {
  QString file = "/etc/passwd";
  if (geteuid() == 0) {
    open_to_everyone();
    file = put("notes.txt", bytes_of("shared notes"));
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0644), 0);
  } else if (velmora_test::status_of(file).st_uid == geteuid()) {
    GTEST_SKIP() << "no file of another user to read";
  }
  const ByteBuffer data = content(file);
  ASSERT_FALSE(data.empty());
  EXPECT_EQ(run_in_child([&] {
              if (!velmora_test::drop_root()) return false;
              const Descriptor reading = open_for_reading(file);
              const bool refused = !ReadLease(reading.get()).held();
              return refused && read_whole_file(file) == data;
            }),
            ChildEnd::passed);
}

// What another program does to the file between the reader's look at it and its read.
struct MidReadWrite {
  const char* name;
  int flags;         // how the writer opens the file
  std::size_t kept;  // how many of its old bytes the file keeps
};

const MidReadWrite kMidReadWrites[] = {
    {"truncated, then half written", O_WRONLY | O_TRUNC, 0},
    {"first half rewritten in place", O_WRONLY, 32 * 1024},
};

// A writer the lease cannot hold off (the file is not the reader's own; a lease the kernel has
// broken once its break time ran out is the same) gets in while the file is read: the read is
// refused rather than give part of a version, or a mix of two.
TEST_F(ReadWhileWritten, FileChangedWhileItIsReadReadsEmpty) {
  if (geteuid() != 0)
    GTEST_SKIP() << "a file that cannot be leased is made by root for another user";
  if (!velmora_test::reads_can_be_paused()) GTEST_SKIP() << "no seccomp listener here";
  open_to_everyone();
  for (const MidReadWrite& write : kMidReadWrites) {
    SCOPED_TRACE(write.name);
    const QString file = put("report.bin", ByteBuffer(64 * 1024, 'O'));
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0666), 0);
    const QByteArray name = QFile::encodeName(file);
    const auto rewrite = [&] {
      const Descriptor writer(open(name.constData(), write.flags));
      const ByteBuffer fresh(32 * 1024, 'N');
      (void)!::write(writer.get(), fresh.data(), fresh.size());
    };
    EXPECT_EQ(run_in_child([&] {
                if (!velmora_test::drop_root()) return false;
                bool paused = false;
                const ByteBuffer got = velmora_test::read_pausing(
                    file, [&] { return read_whole_file(file); }, rewrite, paused);
                return paused && got.empty();
              }),
              ChildEnd::passed);
  }
}

// True once the kernel is breaking a lease on the file with inode `inode`: a writer is waiting.
bool lease_breaking(ino_t inode) {
  QFile locks("/proc/locks");
  if (!locks.open(QIODevice::ReadOnly)) return false;
  const QByteArray wanted = ":" + QByteArray::number(static_cast<qulonglong>(inode)) + " ";
  for (const QByteArray& line : locks.readAll().split('\n')) {
    if (line.contains("BREAKING") && line.contains(wanted)) return true;
  }
  return false;
}

TEST_F(ReadWhileWritten, WriterThatOnlyWaitedDuringTheReadLeavesItWhole) {
  if (!velmora_test::reads_can_be_paused()) GTEST_SKIP() << "no seccomp listener here";
  const ByteBuffer data(64 * 1024, 'O');
  const QString file = put("ledger.bin", data);
  const QByteArray name = QFile::encodeName(file);
  pid_t writer = -1;
  const auto come_and_wait = [&] {
    writer = fork();
    if (writer == 0) _exit(open(name.constData(), O_WRONLY) >= 0 ? 0 : 1);
    const ino_t inode = velmora_test::status_of(file).st_ino;
    for (int tries = 0; tries < 500 && !lease_breaking(inode); ++tries) {
      std::this_thread::sleep_for(10ms);
    }
  };
  bool paused = false;
  const ByteBuffer got = velmora_test::read_pausing(
      file, [&] { return read_whole_file(file); }, come_and_wait, paused);
  EXPECT_TRUE(paused);
  EXPECT_EQ(got, data);
  int status = 0;
  ASSERT_GT(writer, 0);
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
