// The whole encrypt and decrypt operations on the real main window, offscreen, from the press
// of 加密 or 解密 to the completion box, beside their floor: the cipher alone on the same bytes
// plus a durable copy of the same file. The save dialog and the boxes are answered by the
// platform's hooks, so nothing waits on a person.
//
// VELMORA_BENCH_BYTES sets the file size (1 GiB by default). Every run checks the saved file
// against the cipher's output and exits non-zero when they differ. `PeakOfRepeatedOperations`
// runs first, in a fresh process, and reports the process's peak memory after an encryption
// and a decryption of the file, in units of the file's size.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/program_state.h"
#include "cipher/file_cipher.h"
#include "platform/application_setup.h"
#include "platform/qt_platform.h"

namespace {

using cipher::ByteBuffer;
using Clock = std::chrono::steady_clock;

constexpr char kPassword[] = "benchmark password";
constexpr std::size_t kSlice = std::size_t{1} << 20;

std::size_t file_bytes() {
  const char* setting = std::getenv("VELMORA_BENCH_BYTES");
  return setting != nullptr ? std::strtoull(setting, nullptr, 10) : std::size_t{1} << 30;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "operation_bench: %s\n", what);
  std::exit(1);
}

ByteBuffer read_file(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) fail("cannot read a file");
  ByteBuffer data(static_cast<std::size_t>(file.size()));
  if (file.read(reinterpret_cast<char*>(data.data()), file.size()) != file.size()) {
    fail("short read");
  }
  return data;
}

void write_file(const QString& path, const ByteBuffer& data) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size())) !=
          static_cast<qint64>(data.size())) {
    fail("cannot write a file");
  }
}

bool same_content(const QString& a, const QString& b) {
  QFile first(a), second(b);
  if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)) return false;
  if (first.size() != second.size()) return false;
  while (!first.atEnd()) {
    if (first.read(kSlice) != second.read(kSlice)) return false;
  }
  return true;
}

// What `dd conv=fdatasync bs=1M` does: the file copied a slice at a time and synced.
void durable_copy(const QString& from, const QString& to) {
  const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
  const int out =
      ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (in < 0 || out < 0) fail("cannot open the files of the copy");
  ByteBuffer slice(kSlice);
  for (ssize_t got; (got = ::read(in, slice.data(), slice.size())) > 0;) {
    if (::write(out, slice.data(), static_cast<std::size_t>(got)) != got) fail("short copy");
  }
  if (::fdatasync(out) != 0) fail("sync failed");
  ::close(in);
  ::close(out);
}

// The program's main window on the real Qt layer, with the files it works on.
class Workbench {
 public:
  static Workbench& get() {
    if (!instance()) instance().reset(new Workbench);
    return *instance();
  }
  // Closes the window and removes the files while the application object still exists.
  static void release() { instance().reset(); }

  QString plain() const { return folder_.filePath("plain.bin"); }
  QString saved() const { return folder_.filePath("saved.bin"); }
  QString copy() const { return folder_.filePath("copy.bin"); }

  // The file a decryption under `algorithm` starts from, made on first use.
  QString encrypted(int algorithm) {
    const QString path = folder_.filePath(QString("encrypted_%1.bin").arg(algorithm));
    if (!QFile::exists(path)) {
      write_file(path, cipher::encrypt_buffer(read_file(plain()), kPassword, algorithm));
    }
    return path;
  }

  // Runs one operation through the window: input chosen, password typed, algorithm checked,
  // the button pressed; the seconds from the press to the completion box.
  double run(const QString& input, int algorithm, bool decrypt) {
    QFile::remove(saved());
    using app::Property;
    platform_->write_control_property("main_window", "编辑框1", Property::text,
                                      input.toStdString());
    platform_->write_control_property("main_window", "编辑框2", Property::text,
                                      std::string(kPassword));
    platform_->write_control_property("main_window", algorithm == 1 ? "单选框1" : "单选框2",
                                      Property::checked, 1);
    last_caption_.clear();
    const auto start = Clock::now();
    QTest::mouseClick(button(decrypt ? "按钮EX4" : "按钮EX3"), Qt::LeftButton);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!last_caption_.endsWith(QString::fromUtf8("已完成！"))) fail("no completion box");
    return seconds;
  }

 private:
  Workbench() {
    if (!folder_.isValid()) fail("no scratch folder");
    write_pattern(plain(), file_bytes());
    platform::PlatformHooks hooks;
    hooks.answer_file_dialog = [this](platform::FileDialogKind kind, const QString&) {
      return kind == platform::FileDialogKind::save ? std::optional<QString>(saved())
                                                    : std::nullopt;
    };
    hooks.observe_message = [this](const QString&, int, const QString& caption) {
      last_caption_ = caption;
    };
    platform_ = std::make_unique<platform::QtPlatform>(platform::default_layout_files(), hooks);
    state_ = std::make_unique<app::ProgramState>(*platform_);
    platform_->initialise_runtime();
    platform_->load_start_window(app::main_window_layout(*state_));
  }

  static void write_pattern(const QString& path, std::size_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) fail("cannot make the input file");
    ByteBuffer slice(kSlice);
    for (std::size_t done = 0; done < size; done += slice.size()) {
      for (std::size_t k = 0; k < slice.size(); ++k) {
        slice[k] = static_cast<std::uint8_t>((done + k) * 2654435761u >> 13);
      }
      file.write(reinterpret_cast<const char*>(slice.data()),
                 static_cast<qint64>(std::min(slice.size(), size - done)));
    }
  }

  static std::unique_ptr<Workbench>& instance() {
    static std::unique_ptr<Workbench> bench;
    return bench;
  }

  QWidget* button(const char* name) const {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* found = window->findChild<QWidget*>(QString::fromUtf8(name))) return found;
    }
    fail("no such button");
  }

  QTemporaryDir folder_;
  std::unique_ptr<platform::QtPlatform> platform_;
  std::unique_ptr<app::ProgramState> state_;
  QString last_caption_;
};

struct Case {
  int algorithm;
  bool decrypt;
};

QString input_of(Workbench& bench, const Case& row) {
  return row.decrypt ? bench.encrypted(row.algorithm) : bench.plain();
}

// What the saved file must equal.
QString expected_output(Workbench& bench, const Case& row) {
  return row.decrypt ? bench.plain() : bench.encrypted(row.algorithm);
}

// The cipher alone on the bytes already in memory, plus a durable copy of the same file: what
// any way of doing the operation must spend. In seconds.
struct FloorTimes {
  double cipher;
  double copy;
};

FloorTimes floor_seconds(Workbench& bench, const QString& input, const Case& row) {
  const auto call = row.decrypt ? cipher::decrypt_buffer : cipher::encrypt_buffer;
  QFile::remove(bench.copy());
  FloorTimes times{};
  {
    const ByteBuffer data = read_file(input);
    const auto start = Clock::now();
    const ByteBuffer output = call(data, kPassword, row.algorithm);
    benchmark::DoNotOptimize(output.data());
    times.cipher = std::chrono::duration<double>(Clock::now() - start).count();
    if (output.empty()) fail("the cipher gave nothing");
  }
  const auto start = Clock::now();
  durable_copy(input, bench.copy());
  times.copy = std::chrono::duration<double>(Clock::now() - start).count();
  return times;
}

// Each repetition times the floor and then the whole operation, so that both meet the same
// machine. The benchmark's time is the operation's; `per_floor` is the ratio of the two.
void WholeOperation(benchmark::State& state, Case row) {
  Workbench& bench = Workbench::get();
  const QString input = input_of(bench, row);
  FloorTimes floor{};
  double operation = 0;
  for (auto _ : state) {
    floor = floor_seconds(bench, input, row);
    operation = bench.run(input, row.algorithm, row.decrypt);
    state.SetIterationTime(operation);
  }
  if (!same_content(bench.saved(), expected_output(bench, row))) {
    fail("the saved file is not the cipher's output");
  }
  state.counters["cipher_ms"] = floor.cipher * 1e3;
  state.counters["copy_ms"] = floor.copy * 1e3;
  state.counters["per_floor"] = operation / (floor.cipher + floor.copy);
}

// An encryption, then a decryption of its result, then the peak memory of the whole process.
void PeakOfRepeatedOperations(benchmark::State& state) {
  Workbench& bench = Workbench::get();
  const QString encrypted = bench.plain() + ".des";
  for (auto _ : state) {
    bench.run(bench.plain(), 1, false);
    QFile::remove(encrypted);
    QFile::rename(bench.saved(), encrypted);
    bench.run(encrypted, 1, true);
  }
  if (!same_content(bench.saved(), bench.plain())) fail("the round trip changed the file");
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peak = static_cast<double>(usage.ru_maxrss) * 1024;
  state.counters["peak_MiB"] = peak / (1 << 20);
  state.counters["peak_per_file"] = peak / static_cast<double>(file_bytes());
}

constexpr std::pair<const char*, Case> kCases[] = {
    {"des_encrypt", {1, false}},
    {"des_decrypt", {1, true}},
    {"rc4_encrypt", {2, false}},
    {"rc4_decrypt", {2, true}},
};

double smallest(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

void register_benchmarks() {
  benchmark::RegisterBenchmark("PeakOfRepeatedOperations", PeakOfRepeatedOperations)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  for (const auto& [name, row] : kCases) {
    benchmark::RegisterBenchmark((std::string("WholeOperation/") + name).c_str(), WholeOperation,
                                 row)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->ComputeStatistics("min", smallest)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  platform::register_font_substitutes();
  benchmark::Initialize(&argc, argv);
  register_benchmarks();
  benchmark::RunSpecifiedBenchmarks();
  Workbench::release();
  benchmark::Shutdown();
  return 0;
}
