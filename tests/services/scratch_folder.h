#pragma once
// Helpers shared by the file tests: a throw-away folder, and a child process for the checks
// that must not hang the suite or that change process-wide limits.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "cipher/file_cipher.h"

namespace velmora_test {

inline cipher::ByteBuffer bytes_of(const std::string& text) {
  return cipher::ByteBuffer(text.begin(), text.end());
}

// Makes or overwrites the file at `path` with `data`; false when it cannot.
inline bool write_file(const QString& path, const cipher::ByteBuffer& data) {
  QFile file(path);
  const auto size = static_cast<qint64>(data.size());
  return file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(data.data()), size) == size;
}

// The bytes of the file at `path`; empty when there is none.
inline cipher::ByteBuffer file_content(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = file.readAll();
  return cipher::ByteBuffer(all.begin(), all.end());
}

class ScratchFolder : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return folder_.filePath(name); }

  QString put(const QString& name, const cipher::ByteBuffer& data) const {
    EXPECT_TRUE(write_file(path(name), data));
    return path(name);
  }

  static cipher::ByteBuffer content(const QString& file_path) { return file_content(file_path); }

  // Lets an unprivileged user create files in the folder, so that only the permission bits of
  // a file stand in its way.
  void open_to_everyone() const {
    ASSERT_EQ(chmod(QFile::encodeName(folder_.path()).constData(), 0777), 0);
  }

  // Every name in the folder, hidden ones too, so a left-over temporary file shows.
  QStringList entries() const {
    return QDir(folder_.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
  }

 private:
  QTemporaryDir folder_;
};

// The ordinary user the tests save as, and give files to.
inline constexpr uid_t kNobody = 65534;

// The status of what `path` names, symlinks followed; all zero when there is nothing.
inline struct stat status_of(const QString& path) {
  struct stat status {};
  stat(QFile::encodeName(path).constData(), &status);
  return status;
}

// For a child process: gives up root, for whom permission bits stop nothing. True when the
// process now runs as an ordinary user.
inline bool drop_root() { return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0); }

enum class ChildEnd { passed, failed, timed_out };

inline std::ostream& operator<<(std::ostream& out, ChildEnd end) {
  constexpr const char* kNames[] = {"passed", "failed", "timed out"};
  return out << kNames[static_cast<int>(end)];
}

// Runs `check` in a forked child; `passed` when it returned true within `limit`. A child that
// hangs is killed.
inline ChildEnd run_in_child(const std::function<bool()>& check,
                             std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const pid_t child = fork();
  if (child == 0) _exit(check() ? 0 : 1);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return ChildEnd::timed_out;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::passed : ChildEnd::failed;
}

}  // namespace velmora_test
