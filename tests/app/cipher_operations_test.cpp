// Every road of the encrypt and decrypt operations, against the recording platform.

#include "app/cipher_operations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cipher/file_cipher.h"
#include "tests/app/recording_platform.h"

namespace app {
namespace {

using testing::ShownBox;
using testing::WrittenFile;

ByteBuffer bytes(std::string_view text) { return ByteBuffer(text.begin(), text.end()); }

const ByteBuffer kPlain = bytes("一份只有一个副本的文件, with some ASCII too.\n");
const ByteBuffer kStaleSource = {0xEE};
const ByteBuffer kStaleResult = {0xDD};

// Log lines.
const std::string kEncryptStart = "加密操作即将开始";
const std::string kDecryptStart = "解密操作即将开始";
const std::string kNoFileLine = "\r\n操作被终止（原因：没有选择文件）";
const std::string kNoPasswordLine = "\r\n操作被终止（原因：没有输入密码）";
const std::string kUnusablePasswordLine = "\r\n操作被终止（密码中含有无法使用的字符）";
const std::string kReading = "\r\n文件读取中";
const std::string kTooLargeLine = "\r\n操作被终止（选择的文件过大）";
const std::string kEmptyFileLine = "\r\n操作被终止（选择的文件为空文件）";
const std::string kEncrypting = "\r\n数据加密中";
const std::string kDecrypting = "\r\n数据解密中";
const std::string kEncryptFailedLine = "\r\n错误（加密后的数据无效）";
const std::string kDecryptFailedLine =
    "\r\n错误（解密失败！请检查该文件是否被加密、算法是否正确、密码是否正确！）";
const std::string kWaiting = "\r\n等待保存";
const std::string kSaved = "\r\n保存成功";
const std::string kWriteFailedLine = "\r\n保存失败（无法写入所选位置）";
const std::string kEncryptDone = "\r\n加密已完成，请牢记您使用的加密算法和密码！";
const std::string kDecryptDone = "\r\n解密已完成！";

// Boxes.
const ShownBox kNoFileBox{"请选择一个文件再进行操作！", 48, "没有选择文件"};
const ShownBox kNoPasswordBox{"请输入密码再进行操作！", 48, "没有输入密码"};
const ShownBox kUnusablePasswordBox{"密码中含有无法使用的字符，请更换密码！", 48, "密码无效"};
const ShownBox kTooLargeBox{"文件过大，无法处理！", 48, "文件过大"};
const ShownBox kEncryptFailedBox{"加密失败！", 48, "加密失败"};
const ShownBox kEmptyEncryptBox{"请不要选择空文件来加密！", 48, "空文件"};
const ShownBox kEmptyDecryptBox{"请不要选择空文件来解密！", 48, "空文件"};
const ShownBox kDecryptFailedBox{"解密失败！请检查该文件是否被加密、算法是否正确、密码是否正确！",
                                 48, "解密失败"};
const ShownBox kSavePromptBox{"接下来请选择要保存的位置", 64, "选择保存位置"};
const ShownBox kWriteFailedBox{"保存失败！请检查保存位置是否可写。", 48, "保存失败"};
const ShownBox kEncryptDoneBox{"恭喜！加密已完成！", 64, "加密已完成！"};
const ShownBox kDecryptDoneBox{"恭喜！解密已完成！", 64, "解密已完成！"};

// What a buffer holds after the run: what it held before, nothing, the file, the cipher's output.
enum class Held { kept, empty, file, output };

struct RoadCase {
  const char* name;
  bool decrypting = false;
  std::string path = "/in.bin";
  std::string password = "pw";
  std::optional<ByteBuffer> file = kPlain;                   // nullopt: nothing at the path
  std::optional<std::int64_t> reported_size = std::nullopt;  // the file's size before the read
  std::optional<std::size_t> read_size = std::nullopt;       // what the read then gives
  int algorithm = 1;  // the radio button that reads as checked; 0 for none
  bool password_unencodable = false;
  std::optional<std::string> save_to = "/out.bin";  // nullopt: the save is cancelled
  bool write_fails = false;
  std::string log;
  std::vector<ShownBox> boxes;
  bool file_read = true;
  Held source = Held::file;
  Held result = Held::output;
};

std::vector<RoadCase> road_cases() {
  const ByteBuffer des_of_plain = cipher::encrypt_buffer(kPlain, "pw", 1);
  const ByteBuffer under_other_password = cipher::encrypt_buffer(kPlain, "other", 1);
  const std::string encrypt_head = kEncryptStart + kReading + kEncrypting + kWaiting;
  const std::string decrypt_head = kDecryptStart + kReading + kDecrypting + kWaiting;
  return {
      // Encryption.
      {.name = "encrypt_no_file_nor_password",
       .path = "",
       .password = "",
       .log = kEncryptStart + kNoFileLine,
       .boxes = {kNoFileBox},
       .file_read = false,
       .source = Held::kept,
       .result = Held::kept},
      {.name = "encrypt_no_password",
       .password = "",
       .log = kEncryptStart + kNoPasswordLine,
       .boxes = {kNoPasswordBox},
       .file_read = false,
       .source = Held::kept,
       .result = Held::kept},
      {.name = "encrypt_password_unencodable",
       .password_unencodable = true,
       .log = kEncryptStart + kUnusablePasswordLine,
       .boxes = {kUnusablePasswordBox},
       .file_read = false,
       .source = Held::kept,
       .result = Held::kept},
      // The size limits: DES encrypts up to 2,147,483,636 bytes and decrypts up to
      // 2,147,483,640; RC4 takes up to 2,147,483,647 either way. A file is measured before it
      // is read, and the bytes read are counted again in case it grew meanwhile. That second
      // count has one row each way: a buffer past the limit takes seconds to make and free in
      // the unoptimised sanitizer build.
      {.name = "encrypt_des_file_at_the_size_limit",
       .reported_size = 2'147'483'636,
       .log = encrypt_head + kSaved + kEncryptDone,
       .boxes = {kSavePromptBox, kEncryptDoneBox}},
      {.name = "encrypt_des_file_too_large",
       .reported_size = 2'147'483'637,
       .log = kEncryptStart + kReading + kTooLargeLine,
       .boxes = {kTooLargeBox},
       .file_read = false,
       .source = Held::empty,
       .result = Held::kept},
      {.name = "encrypt_des_file_grown_too_large_while_read",
       .read_size = 2'147'483'637,
       .log = kEncryptStart + kReading + kTooLargeLine,
       .boxes = {kTooLargeBox},
       .source = Held::empty,
       .result = Held::kept},
      {.name = "encrypt_rc4_file_at_the_size_limit",
       .reported_size = 2'147'483'647,
       .algorithm = 2,
       .log = encrypt_head + kSaved + kEncryptDone,
       .boxes = {kSavePromptBox, kEncryptDoneBox}},
      {.name = "encrypt_rc4_file_too_large",
       .reported_size = 2'147'483'648,
       .algorithm = 2,
       .log = kEncryptStart + kReading + kTooLargeLine,
       .boxes = {kTooLargeBox},
       .file_read = false,
       .source = Held::empty,
       .result = Held::kept},
      {.name = "encrypt_with_no_algorithm_checked",
       .algorithm = 0,
       .log = kEncryptStart + kReading + kEncrypting + kEncryptFailedLine,
       .boxes = {kEncryptFailedBox},
       .result = Held::empty},
      {.name = "encrypt_empty_file",
       .file = ByteBuffer{},
       .log = kEncryptStart + kReading + kEmptyFileLine,
       .boxes = {kEmptyEncryptBox},
       .source = Held::empty,
       .result = Held::kept},
      {.name = "encrypt_missing_file",
       .file = std::nullopt,
       .log = kEncryptStart + kReading + kEmptyFileLine,
       .boxes = {kEmptyEncryptBox},
       .source = Held::empty,
       .result = Held::kept},
      {.name = "encrypt_save_cancelled",
       .save_to = std::nullopt,
       .log = encrypt_head + kEncryptDone,
       .boxes = {kSavePromptBox, kEncryptDoneBox}},
      {.name = "encrypt_write_failed",
       .write_fails = true,
       .log = encrypt_head + kWriteFailedLine,
       .boxes = {kSavePromptBox, kWriteFailedBox}},
      {.name = "encrypt_complete",
       .log = encrypt_head + kSaved + kEncryptDone,
       .boxes = {kSavePromptBox, kEncryptDoneBox}},
      // Decryption.
      {.name = "decrypt_no_file",
       .decrypting = true,
       .path = "",
       .log = kDecryptStart + kNoFileLine,
       .boxes = {kNoFileBox},
       .file_read = false,
       .source = Held::kept,
       .result = Held::kept},
      {.name = "decrypt_empty_file",
       .decrypting = true,
       .file = ByteBuffer{},
       .log = kDecryptStart + kReading + kEmptyFileLine,
       .boxes = {kEmptyDecryptBox},
       .source = Held::empty,
       .result = Held::kept},
      {.name = "decrypt_seven_bytes",
       .decrypting = true,
       .file = ByteBuffer(7, 0x41),
       .log = kDecryptStart + kReading + kDecrypting + kDecryptFailedLine,
       .boxes = {kDecryptFailedBox},
       .result = Held::empty},
      {.name = "decrypt_under_another_password",
       .decrypting = true,
       .file = under_other_password,
       .log = kDecryptStart + kReading + kDecrypting + kDecryptFailedLine,
       .boxes = {kDecryptFailedBox},
       .result = Held::empty},
      {.name = "decrypt_des_file_at_the_size_limit",
       .decrypting = true,
       .file = des_of_plain,
       .reported_size = 2'147'483'640,
       .log = decrypt_head + kSaved + kDecryptDone,
       .boxes = {kSavePromptBox, kDecryptDoneBox}},
      {.name = "decrypt_des_file_too_large",
       .decrypting = true,
       .file = des_of_plain,
       .reported_size = 2'147'483'641,
       .log = kDecryptStart + kReading + kTooLargeLine,
       .boxes = {kTooLargeBox},
       .file_read = false,
       .source = Held::empty,
       .result = Held::kept},
      {.name = "decrypt_des_file_grown_too_large_while_read",
       .decrypting = true,
       .file = des_of_plain,
       .read_size = 2'147'483'641,
       .log = kDecryptStart + kReading + kTooLargeLine,
       .boxes = {kTooLargeBox},
       .source = Held::empty,
       .result = Held::kept},
      {.name = "decrypt_rc4_file_at_the_size_limit",
       .decrypting = true,
       .reported_size = 2'147'483'647,
       .algorithm = 2,
       .log = decrypt_head + kSaved + kDecryptDone,
       .boxes = {kSavePromptBox, kDecryptDoneBox}},
      {.name = "decrypt_rc4_file_too_large",
       .decrypting = true,
       .reported_size = 2'147'483'648,
       .algorithm = 2,
       .log = kDecryptStart + kReading + kTooLargeLine,
       .boxes = {kTooLargeBox},
       .file_read = false,
       .source = Held::empty,
       .result = Held::kept},
      {.name = "decrypt_with_no_algorithm_checked",
       .decrypting = true,
       .file = des_of_plain,
       .algorithm = 0,
       .log = kDecryptStart + kReading + kDecrypting + kDecryptFailedLine,
       .boxes = {kDecryptFailedBox},
       .result = Held::empty},
      {.name = "decrypt_save_cancelled",
       .decrypting = true,
       .file = des_of_plain,
       .save_to = std::nullopt,
       .log = decrypt_head + kDecryptDone,
       .boxes = {kSavePromptBox, kDecryptDoneBox}},
      {.name = "decrypt_write_failed",
       .decrypting = true,
       .file = des_of_plain,
       .write_fails = true,
       .log = decrypt_head + kWriteFailedLine,
       .boxes = {kSavePromptBox, kWriteFailedBox}},
      {.name = "decrypt_complete",
       .decrypting = true,
       .file = des_of_plain,
       .log = decrypt_head + kSaved + kDecryptDone,
       .boxes = {kSavePromptBox, kDecryptDoneBox}},
  };
}

void PrintTo(const RoadCase& road, std::ostream* out) { *out << road.name; }

class Road : public ::testing::TestWithParam<RoadCase> {
 protected:
  void SetUp() override {
    const RoadCase& road = GetParam();
    platform.set_text("编辑框1", road.path);
    platform.set_text("编辑框2", road.password);
    platform.set_text("编辑框3", "the previous operation's log");
    if (road.algorithm != 0) platform.set_checked(road.algorithm == 1 ? "单选框1" : "单选框2", 1);
    if (road.file) platform.files[road.path] = *road.file;
    if (road.reported_size) platform.reported_sizes[road.path] = *road.reported_size;
    if (road.read_size) platform.read_sizes[road.path] = *road.read_size;
    if (road.password_unencodable) platform.ansi = [](std::string_view) { return std::nullopt; };
    platform.dialog_answers["通用对话框2"] = {road.save_to};
    platform.writes_fail = road.write_fails;
    state.source_buffer = kStaleSource;
    state.result_buffer = kStaleResult;
  }

  ByteBuffer expected(Held held, const ByteBuffer& kept) const {
    const RoadCase& road = GetParam();
    switch (held) {
      case Held::kept:
        return kept;
      case Held::empty:
        return {};
      case Held::file:
        return *road.file;
      case Held::output:
        const auto call = road.decrypting ? cipher::decrypt_buffer : cipher::encrypt_buffer;
        return call(*road.file, road.password.c_str(), road.algorithm);
    }
    return {};
  }

  testing::RecordingPlatform platform;
  ProgramState state{platform};
};

TEST_P(Road, LogsBoxesWritesAndBuffers) {
  const RoadCase& road = GetParam();
  (road.decrypting ? on_decrypt : on_encrypt)(state);

  EXPECT_EQ(platform.text("编辑框3"), road.log);
  EXPECT_EQ(platform.boxes, road.boxes);
  EXPECT_EQ(platform.called("read_whole_file"), road.file_read);
  EXPECT_EQ(state.source_buffer, expected(road.source, kStaleSource));
  EXPECT_EQ(state.result_buffer, expected(road.result, kStaleResult));
  for (const ByteBuffer* buffer : {&state.source_buffer, &state.result_buffer}) {
    EXPECT_FALSE(buffer->empty() && buffer->capacity() != 0) << "an empty buffer keeps storage";
  }

  std::vector<WrittenFile> written;
  if (road.log.ends_with(kSaved + (road.decrypting ? kDecryptDone : kEncryptDone))) {
    written.push_back({*road.save_to, state.result_buffer});
  }
  EXPECT_EQ(platform.writes, written);
  EXPECT_EQ(platform.called("write_whole_file"), road.write_fails || !written.empty());

  // The input controls are only read: the log box is the one control an operation writes.
  for (const std::string& call : platform.calls) {
    if (call.starts_with("write main_window/")) {
      EXPECT_EQ(call, "write main_window/编辑框3 text \"\"");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, Road, ::testing::ValuesIn(road_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The same file encrypted and decrypted back, under the algorithm of the checked button.
struct AlgorithmCase {
  const char* radio_button;
  int algorithm;
};

void PrintTo(const AlgorithmCase& row, std::ostream* out) { *out << "algorithm " << row.algorithm; }

class RoundTrip : public ::testing::TestWithParam<AlgorithmCase> {};

TEST_P(RoundTrip, GivesTheFileBackUnderTheCheckedAlgorithmAndTheAnsiPassword) {
  testing::RecordingPlatform platform;
  ProgramState state(platform);
  platform.ansi = [](std::string_view text) { return "ansi:" + std::string(text); };
  platform.set_checked(GetParam().radio_button, 1);
  platform.set_text("编辑框2", "密码123");
  platform.set_text("编辑框1", "/文件.txt");
  platform.files["/文件.txt"] = kPlain;
  platform.dialog_answers["通用对话框2"] = {"/文件.enc", "/文件.back"};

  on_encrypt(state);
  const ByteBuffer encrypted = platform.files["/文件.enc"];
  EXPECT_EQ(encrypted, cipher::encrypt_buffer(kPlain, "ansi:密码123", GetParam().algorithm));
  EXPECT_NE(encrypted, kPlain);

  platform.set_text("编辑框1", "/文件.enc");
  on_decrypt(state);
  EXPECT_EQ(platform.files["/文件.back"], kPlain);
  EXPECT_EQ(platform.text("编辑框3"),
            kDecryptStart + kReading + kDecrypting + kWaiting + kSaved + kDecryptDone);
}

INSTANTIATE_TEST_SUITE_P(
    , RoundTrip, ::testing::Values(AlgorithmCase{"单选框1", 1}, AlgorithmCase{"单选框2", 2}),
    [](const auto& info) { return "algorithm_" + std::to_string(info.param.algorithm); });

}  // namespace
}  // namespace app
