#pragma once
// A read caught in the middle, as on a slow disk: the reading thread's first read() of a given
// file stops until another piece of code has had its turn, so what a writer does then falls
// between the reader's look at the file and its read, every time.
//
// The stop is a seccomp user notification on the reading thread alone: the thread that calls
// `read_pausing` waits for its kernel's notice of the read, runs `meanwhile`, and lets the read
// go on.

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "cipher/file_cipher.h"

namespace velmora_test {

namespace read_pause_detail {

// Every read() of the calling thread is handed to a listener; other calls run as usual.
inline int listen_to_reads() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_read, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
  return static_cast<int>(
      syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
}

// The file the descriptor `fd` of thread `tid` stands for.
inline QString file_behind(unsigned tid, unsigned long long fd) {
  return QFileInfo(QString("/proc/%1/fd/%2").arg(tid).arg(fd)).symLinkTarget();
}

}  // namespace read_pause_detail

// False where the kernel or a sandbox allows no such listener.
inline bool reads_can_be_paused() {
  int listener = -1;
  std::thread([&] { listener = read_pause_detail::listen_to_reads(); }).join();
  if (listener < 0) return false;
  close(listener);
  return true;
}

// Runs `read` on a thread of its own; at that thread's first read() of `path`, runs `meanwhile`
// before the read goes on. Returns what `read` returned; empty, with `paused` false, when the
// listener could not be set up or the read never came.
inline cipher::ByteBuffer read_pausing(const QString& path,
                                       const std::function<cipher::ByteBuffer()>& read,
                                       const std::function<void()>& meanwhile, bool& paused) {
  using namespace read_pause_detail;
  paused = false;
  const QString wanted = QFileInfo(path).canonicalFilePath();
  std::promise<int> listener_made;
  std::atomic<bool> done{false};
  cipher::ByteBuffer result;
  std::thread reader([&] {
    const int listener = listen_to_reads();
    listener_made.set_value(listener);
    if (listener >= 0) result = read();
    done = true;
  });
  const int listener = listener_made.get_future().get();
  while (listener >= 0 && !done) {
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, 20) <= 0 || (waiting.revents & POLLIN) == 0) continue;
    seccomp_notif notice{};
    if (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &notice) != 0) continue;
    if (!paused && file_behind(notice.pid, notice.data.args[0]) == wanted) {
      meanwhile();
      paused = true;
    }
    seccomp_notif_resp answer{};
    answer.id = notice.id;
    answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
    ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answer);  // gone if a signal cut the read short
  }
  reader.join();
  if (listener >= 0) close(listener);
  return result;
}

}  // namespace velmora_test
