#pragma once
// Another program in the middle of writing a file, as a download in progress is: a child
// process that holds the file open for writing until it is told to close it.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace velmora_test {

class WriterProcess {
 public:
  // Returns once the child has opened the file, or has failed to.
  explicit WriterProcess(const QString& path) {
    // Encoded before the fork: the child only makes calls that are safe after one.
    const QByteArray name = QFile::encodeName(path);
    int opened[2];
    int release[2];
    if (pipe(opened) != 0 || pipe(release) != 0) return;
    child_ = fork();
    if (child_ == 0) hold_open(name.constData(), opened[1], release[0]);
    close(opened[1]);
    close(release[0]);
    release_ = release[1];
    char answer = 'n';
    has_file_open_ = read(opened[0], &answer, 1) == 1 && answer == 'y';
    close(opened[0]);
  }
  ~WriterProcess() { close_file(); }
  WriterProcess(const WriterProcess&) = delete;
  WriterProcess& operator=(const WriterProcess&) = delete;

  bool has_file_open() const { return has_file_open_; }

  // Has the child close the file and end; returns once it has.
  void close_file() {
    if (child_ <= 0) return;
    // A byte rather than closing the pipe: a child forked meanwhile may hold its write end too.
    const char go = 'x';
    (void)!write(release_, &go, 1);
    close(release_);
    waitpid(child_, nullptr, 0);
    child_ = -1;
  }

 private:
  [[noreturn]] static void hold_open(const char* name, int report, int release) {
    const int fd = open(name, O_WRONLY | O_APPEND);
    const char answer = fd >= 0 ? 'y' : 'n';
    (void)!write(report, &answer, 1);
    char go;
    (void)!read(release, &go, 1);
    _exit(0);
  }

  pid_t child_ = -1;
  int release_ = -1;
  bool has_file_open_ = false;
};

}  // namespace velmora_test
