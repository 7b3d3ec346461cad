// A save once begun finishes before a signal to end the program acts: the program then ends by
// that signal, with every new byte in the file. Outside a save the signals act as they always
// did. The handler is process-wide and installed by the first save, so every save here runs in
// a forked child of a process that has never saved.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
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
using velmora_test::run_in_child;

// Large enough that the save is still writing well after it was seen to start.
constexpr std::size_t kLargeSize = std::size_t{256} << 20;
// Written bytes that show the save is under way.
constexpr std::uint64_t kUnderWay = std::uint64_t{32} << 20;

// The large content's byte at `offset`: it differs between neighbouring bytes and between
// slices, so old bytes, a gap or a slice out of place all show.
std::uint8_t large_byte(std::size_t offset) {
  return static_cast<std::uint8_t>(offset * 131 + (offset >> 20));
}

// Made once, before any child is forked: a child then starts saving at once, even in a slow
// build, and the checks compare against it a slice at a time.
const ByteBuffer& large_content() {
  static const ByteBuffer data = [] {
    ByteBuffer bytes(kLargeSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = large_byte(i);
    return bytes;
  }();
  return data;
}

// Whether the file at `path` holds exactly the large content, read a slice at a time.
bool holds_large_content(const QString& path) {
  const ByteBuffer& expected = large_content();
  const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  bool same = fd >= 0 && fstat(fd, &status) == 0 && status.st_size == off_t{kLargeSize};
  ByteBuffer slice(std::size_t{1} << 20);
  for (std::size_t at = 0; same && at < kLargeSize; at += slice.size()) {
    same = pread(fd, slice.data(), slice.size(), static_cast<off_t>(at)) ==
               static_cast<ssize_t>(slice.size()) &&
           std::memcmp(slice.data(), expected.data() + at, slice.size()) == 0;
  }
  if (fd >= 0) close(fd);
  return same;
}

// Bytes the process has handed to write() so far.
std::uint64_t bytes_written_by(pid_t process) {
  std::ifstream io("/proc/" + std::to_string(process) + "/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "wchar:") return value;
  }
  return 0;
}

std::string how_it_ended(int status) {
  if (WIFSIGNALED(status)) return std::string("ended by ") + strsignal(WTERMSIG(status));
  return "exited with " + std::to_string(WEXITSTATUS(status));
}

// Waits for the child to end; one still running after a minute is killed.
int wait_for(pid_t child) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status;
}

// How a child ended that was saving the large content over `target` and was sent a signal
// once the save was under way, and then perhaps another.
struct SignalledSave {
  bool under_way = false;               // the save was seen writing
  std::uint64_t written_when_sent = 0;  // and had written this much once the signal was out
  bool returned = false;                // the save was over before the child ended
  int status = 0;
};

SignalledSave save_and_signal(const QString& target, int number, int then) {
  const ByteBuffer& data = large_content();
  int marker[2];
  if (pipe2(marker, O_CLOEXEC) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(marker[0]);
    signal(number, SIG_DFL);
    if (then != 0) signal(then, SIG_DFL);
    // Stands in for the threads Qt runs: one more thread that does not block the signal.
    std::thread([] {
      for (;;) pause();
    }).detach();
    write_whole_file(target, data);
    const char returned = 'r';
    _exit(write(marker[1], &returned, 1) == 1 ? 0 : 1);
  }
  close(marker[1]);
  SignalledSave result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!result.under_way && std::chrono::steady_clock::now() < deadline) {
    result.under_way = bytes_written_by(child) >= kUnderWay;
    if (!result.under_way) std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  kill(child, result.under_way ? number : SIGKILL);
  if (then != 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the first has been handled
    kill(child, then);
  }
  result.written_when_sent = bytes_written_by(child);
  result.status = wait_for(child);
  char returned = 0;
  result.returned = read(marker[0], &returned, 1) == 1;
  close(marker[0]);
  return result;
}

// A signal sent during a save, and the road the save takes.
struct SignalCase {
  const char* name;
  int number;        // the signal sent first, which must end the program
  bool second_name;  // a second hard link makes the save rewrite the file in place
  int then = 0;      // a signal sent after it, if any
};

void PrintTo(const SignalCase& row, std::ostream* out) { *out << row.name; }

class SignalDuringSave : public velmora_test::ScratchFolder,
                         public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalDuringSave, EndsTheProgramOnlyOnceTheFileIsComplete) {
  const SignalCase& row = GetParam();
  const QString target = put("old.txt", bytes_of("the only copy of the old file"));
  QStringList names{"old.txt"};
  if (row.second_name) {
    ASSERT_EQ(link(QFile::encodeName(target).constData(),
                   QFile::encodeName(path("second.txt")).constData()),
              0);
    names.append("second.txt");
  }
  const SignalledSave save = save_and_signal(target, row.number, row.then);
  ASSERT_TRUE(save.under_way) << "the save was never seen writing";
  ASSERT_FALSE(save.returned && save.written_when_sent >= kLargeSize)
      << "signal came too late: the save was over before it was sent";
  EXPECT_TRUE(WIFSIGNALED(save.status) && WTERMSIG(save.status) == row.number)
      << how_it_ended(save.status);
  for (const QString& name : names)
    EXPECT_TRUE(holds_large_content(path(name))) << name.toStdString();
  EXPECT_EQ(entries(), names);
}

INSTANTIATE_TEST_SUITE_P(
    , SignalDuringSave,
    ::testing::Values(SignalCase{"TerminateWhileRewritingInPlace", SIGTERM, true},
                      SignalCase{"HangUpWhileReplacing", SIGHUP, false},
                      // The signal that came first, not the one listed
                      // first among those held.
                      SignalCase{"HangUpThenTerminate", SIGHUP, false, SIGTERM}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs `body` in a forked child that then exits normally; its wait status.
int status_of_child(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    _exit(0);
  }
  return wait_for(child);
}

class SignalOutsideSave : public velmora_test::ScratchFolder {};

TEST_F(SignalOutsideSave, EndsTheProgramAsItDidBeforeAnySave) {
  for (const int number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(number));
    const int status = status_of_child([&] {
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      signal(number, SIG_DFL);
      // The first save takes the signal over; once it is done, the signal acts at once.
      struct sigaction taken {};
      if (!write_whole_file(path("small.txt"), bytes_of("small")) ||
          sigaction(number, nullptr, &taken) != 0 || taken.sa_handler == SIG_DFL) {
        _exit(2);
      }
      raise(number);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << how_it_ended(status);
  }
}

volatile sig_atomic_t own_handler_ran = 0;

TEST_F(SignalOutsideSave, IgnoredOrHandledElsewhereStaysSo) {
  EXPECT_EQ(run_in_child([&] {
              signal(SIGHUP, SIG_IGN);  // as under nohup
              signal(SIGINT, [](int) { own_handler_ran = 1; });
              const bool saved = write_whole_file(path("small.txt"), bytes_of("small"));
              kill(getpid(), SIGHUP);
              raise(SIGINT);
              return saved && own_handler_ran == 1;
            }),
            ChildEnd::passed);
}

}  // namespace
