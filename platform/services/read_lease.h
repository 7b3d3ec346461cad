#pragma once
// A read lease on an open file: while it is held, another program's open for writing or
// truncation of the file waits until it is released, but no longer than the kernel's lease-break
// time (fs.lease-break-time, 45 seconds by default); then the kernel lets the writer in. Linux's
// nearest stand-in for a share mode that denies writers; a reader that must have one whole
// version checks afterwards that the file did not change.

namespace platform {

class ReadLease {
 public:
  // Tries to lease the file behind `fd`, a descriptor opened read-only.
  explicit ReadLease(int fd);
  // The lease is released with its guard, on every way out of a read.
  ~ReadLease();
  ReadLease(const ReadLease&) = delete;
  ReadLease& operator=(const ReadLease&) = delete;

  // True while the lease is held.
  bool held() const { return state_ == State::held; }
  // True when the file was refused a lease because a program holds it open for writing.
  bool writer_present() const { return state_ == State::writer_present; }

 private:
  // `unavailable`: no lease for another reason (another owner's file, a file system without
  // leases, leases switched off); such a file is read without one.
  enum class State { held, writer_present, unavailable };

  int fd_;
  State state_;
};

}  // namespace platform
