#pragma once
// A small file system of its own for one test, made in an image file in a scratch folder and
// mounted there: a disk that fills up, and the file systems formatted elsewhere that users bring
// (a Windows-formatted USB disk), with their own rules for what a save may do. Making and
// mounting one needs root.

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

namespace velmora_test {

// How one kind of file system is made in an image file and mounted.
struct VolumeKind {
  const char* name;
  QStringList make;   // the command that formats the image, which follows its arguments
  QString mounter;    // the command that mounts the image on a folder: mounter image folder
  QStringList mount;  // its options, before the image
};

inline std::ostream& operator<<(std::ostream& out, const VolumeKind& kind) {
  return out << kind.name;
}

// ext2 keeps no room back for root (-m 0), and has no fallocate; NTFS through FUSE has neither
// fallocate nor unnamed files, and takes only names in UTF-8.
inline const VolumeKind kVolumeKinds[] = {
    {"ext2", {"mkfs.ext2", "-q", "-F", "-m", "0"}, "mount", {"-o", "loop"}},
    {"NTFS", {"mkntfs", "-q", "-F", "-f"}, "ntfs-3g", {}},
};

class SmallVolume {
 public:
  // An empty volume of `megabytes`; `error()` says why there is none.
  SmallVolume(const VolumeKind& kind, int megabytes) {
    const QString image = scratch_.filePath("volume.img");
    const QString root = scratch_.filePath("mounted");
    QFile file(image);
    if (!QDir(scratch_.path()).mkdir("mounted") || !file.open(QIODevice::WriteOnly) ||
        !file.resize(qint64{megabytes} << 20)) {
      error_ = "no room for the image";
      return;
    }
    file.close();
    if (!run(kind.make.first(), kind.make.mid(1) << image)) return;
    if (!run(kind.mounter, QStringList(kind.mount) << image << root)) return;
    root_ = root;
  }
  ~SmallVolume() {
    if (!root_.isEmpty()) run("umount", {root_});
  }
  SmallVolume(const SmallVolume&) = delete;
  SmallVolume& operator=(const SmallVolume&) = delete;

  bool mounted() const { return !root_.isEmpty(); }
  const QString& error() const { return error_; }
  QString path(const QString& name) const { return root_ + "/" + name; }

  // Writes a file that takes every byte left on the volume.
  bool fill() const {
    QFile filler(path("filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray block(64 * 1024, 'f');
    while (filler.write(block) == block.size()) {
    }
    // The last, partly written block still fits in whatever room is left.
    for (qint64 size = block.size() / 2; size > 0; size /= 2) {
      while (filler.write(block.constData(), size) == size) {
      }
    }
    return true;
  }

 private:
  bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0) {
      return true;
    }
    const QString said = QString::fromLocal8Bit(process.readAll()).trimmed();
    error_ = program + ": " + (said.isEmpty() ? process.errorString() : said);
    return false;
  }

  QTemporaryDir scratch_;
  QString root_;
  QString error_;
};

}  // namespace velmora_test
