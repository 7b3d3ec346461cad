// Reads while another program writes: a file held open for writing reads as empty, a writer
// that comes during a read waits for its end, and a file that cannot be leased is read as is.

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

#include "platform/services/descriptor.h"
#include "platform/services/file_store.h"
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

TEST_F(ReadWhileWritten, FileThatCannotBeLeasedIsReadAsItStands) {
  // Another user's file: only its owner, or a process with CAP_LEASE, may lease it.
  open_to_everyone();
  const ByteBuffer data = bytes_of("shared notes");
  const QString file = put("notes.txt", data);
  ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0644), 0);
  EXPECT_EQ(run_in_child([&] {
              if (!velmora_test::drop_root()) return false;
              const Descriptor reading = open_for_reading(file);
              const bool refused = !ReadLease(reading.get()).held();
              return refused && read_whole_file(file) == data;
            }),
            ChildEnd::passed);
}

}  // namespace
