// A file-size limit smaller than a save: the program must live on and report a failed write,
// with the target as it was. The run starts in a child process, from the program's real
// start-up, and the test itself leaves the limit's signal at its default (ending the process).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/run_program.h"

namespace {

QString target_path;
bool write_refused = false;

// A start routine that only saves a buffer four times the limit over an existing file.
int save_large_buffer(app::Platform& platform) {
  const app::ByteBuffer large(256 * 1024, 0x5a);
  write_refused = !platform.write_whole_file(target_path.toStdString(), large);
  return 0;
}

TEST(FileSizeLimit, SaveBeyondTheLimitFailsAndTheTargetStays) {
  QTemporaryDir folder;
  target_path = folder.filePath("target.bin");
  {
    QFile target(target_path);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("the old content");
  }
  ASSERT_EQ(signal(SIGXFSZ, SIG_DFL), SIG_DFL);

  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    char name[] = "velmora";
    char* argv[] = {name, nullptr};
    const int code = platform::run_program(1, argv, save_large_buffer);
    _exit(code == 0 && write_refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  QFile target(target_path);
  ASSERT_TRUE(target.open(QIODevice::ReadOnly));
  EXPECT_EQ(target.readAll(), "the old content");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

}  // namespace
