// Encrypting and decrypting through the window as a user does: a file chosen by drop or by the
// open dialog, a Chinese password typed, the buttons clicked and the save dialog answered.

#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <csignal>
#include <ostream>

#include "tests/services/writer_process.h"
#include "window_fixture.h"

namespace {

// "密码123" in GBK: what a Chinese Windows system keys the cipher with for the same password.
constexpr char kGbkPassword[] =
    "\xC3\xDC\xC2\xEB"
    "123";

cipher::ByteBuffer sample_data(std::size_t size) {
  cipher::ByteBuffer data(size);
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return data;
}

const QString kEncryptedLog = QString::fromUtf8(
    "加密操作即将开始\n文件读取中\n数据加密中\n等待保存\n保存成功\n"
    "加密已完成，请牢记您使用的加密算法和密码！");

// Lowers the file-size limit for as long as it lives, so that any larger write fails, as root
// too. SIGXFSZ is ignored meanwhile, so the write reports the failure instead of killing us.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
};

}  // namespace

class RoundTripTest : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoundTripTest, EncryptsAndDecryptsAFileBackThroughTheWindow) {
  const int algorithm = GetParam();
  const cipher::ByteBuffer original = sample_data(100'003);
  const QString source = path_in_scratch("原文件.bin");
  const QString encrypted = path_in_scratch("encrypted.bin");
  const QString decrypted = path_in_scratch("decrypted.bin");
  write_file(source, original);

  drop_files({source});
  type_password("密码123");
  if (algorithm == 2) click("单选框2");
  dialog_answers_ = {encrypted};
  click("按钮EX3");
  EXPECT_EQ(boxes_, (std::vector<Box>{{"接下来请选择要保存的位置", 64, "选择保存位置"},
                                      {"恭喜！加密已完成！", 64, "加密已完成！"}}));
  EXPECT_EQ(log_text().replace("\r\n", "\n"), kEncryptedLog);
  EXPECT_EQ(read_file(encrypted), cipher::encrypt_buffer(original, kGbkPassword, algorithm));

  boxes_.clear();
  dialog_answers_ = {encrypted, decrypted};
  click("按钮EX1");
  EXPECT_EQ(unit<QLineEdit>("编辑框1")->text(), encrypted);
  click("按钮EX4");
  EXPECT_EQ(boxes_, (std::vector<Box>{{"接下来请选择要保存的位置", 64, "选择保存位置"},
                                      {"恭喜！解密已完成！", 64, "解密已完成！"}}));
  EXPECT_EQ(read_file(decrypted), original);
  EXPECT_EQ(read_file(source), original);
}

INSTANTIATE_TEST_SUITE_P(BothAlgorithms, RoundTripTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Des" : "Rc4"; });

TEST_F(WindowTest, WrongPasswordIsRefusedWithoutAskingWhereToSave) {
  const QString encrypted = path_in_scratch("encrypted.bin");
  write_file(encrypted, cipher::encrypt_buffer(sample_data(64), kGbkPassword));
  drop_files({encrypted});
  type_password("密码124");
  click("按钮EX4");
  EXPECT_EQ(boxes_,
            (std::vector<Box>{{"解密失败！请检查该文件是否被加密、算法是否正确、密码是否正确！", 48,
                               "解密失败"}}));
  EXPECT_TRUE(dialogs_shown_.empty());
}

TEST_F(WindowTest, FailedSaveLeavesTheOldTargetIntact) {
  const QString source = path_in_scratch("source.bin");
  const QString target = path_in_scratch("target.bin");
  const cipher::ByteBuffer old_target = sample_data(1000);
  write_file(source, sample_data(300'000));
  write_file(target, old_target);
  drop_files({source});
  type_password("密码123");
  dialog_answers_ = {target};
  {
    const FileSizeLimit limit(64 * 1024);
    click("按钮EX3");
  }
  EXPECT_EQ(read_file(target), old_target);
  EXPECT_EQ(QDir(scratch_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  EXPECT_TRUE(log_text().endsWith("\r\n等待保存\r\n保存失败（无法写入所选位置）"));
  EXPECT_EQ(boxes_, (std::vector<Box>{{"接下来请选择要保存的位置", 64, "选择保存位置"},
                                      {"保存失败！请检查保存位置是否可写。", 48, "保存失败"}}));
}

// A file another program is still writing (a download in progress) is not taken half-written:
// each operation treats it as empty until the writer has closed it.
struct WrittenFileCase {
  const char* button;
  const char* box;
  friend std::ostream& operator<<(std::ostream& out, const WrittenFileCase& road) {
    return out << road.button;
  }
};

class FileBeingWrittenTest : public WindowTest,
                             public ::testing::WithParamInterface<WrittenFileCase> {};

TEST_P(FileBeingWrittenTest, TakesTheEmptyFileRoadUntilTheWriterCloses) {
  const cipher::ByteBuffer content = cipher::encrypt_buffer(sample_data(5000), kGbkPassword);
  const QString source = path_in_scratch("download.bin");
  const QString encrypted = path_in_scratch("encrypted.bin");
  write_file(source, content);
  drop_files({source});
  type_password("密码123");
  {
    const velmora_test::WriterProcess writer(source);
    ASSERT_TRUE(writer.has_file_open());
    click(GetParam().button);
  }
  EXPECT_TRUE(log_text().endsWith("\r\n操作被终止（选择的文件为空文件）"))
      << log_text().toStdString();
  EXPECT_EQ(boxes_, (std::vector<Box>{{GetParam().box, 48, "空文件"}}));
  EXPECT_TRUE(dialogs_shown_.empty());
  EXPECT_TRUE(state_->source_buffer.empty());

  boxes_.clear();
  dialog_answers_ = {encrypted};
  click("按钮EX3");
  EXPECT_EQ(read_file(encrypted), cipher::encrypt_buffer(content, kGbkPassword));
}

INSTANTIATE_TEST_SUITE_P(BothOperations, FileBeingWrittenTest,
                         ::testing::Values(WrittenFileCase{"按钮EX3", "请不要选择空文件来加密！"},
                                           WrittenFileCase{"按钮EX4", "请不要选择空文件来解密！"}),
                         [](const auto& info) { return info.index == 0 ? "Encrypt" : "Decrypt"; });

struct PastedPassword {
  const char* name;
  QString pasted;
  std::string keyed;  // the bytes the cipher must be keyed with
};

// A password as pasted from a terminal or a password list: whole, up to its first line break.
TEST_F(WindowTest, APastedPasswordKeysTheCipherWithWhatTheBoxHolds) {
  const std::string very_long(100'000, 'k');
  const PastedPassword cases[] = {
      {"trailing line break", QStringLiteral("pw\n"), "pw"},
      {"100,000 characters", QString::fromStdString(very_long + "z"), very_long + "z"},
      {"compatibility ideograph", QString(QChar(0xF92C)), "\xfd\x9c"},
  };
  const cipher::ByteBuffer original = sample_data(1000);
  const QString source = path_in_scratch("source.bin");
  const QString encrypted = path_in_scratch("encrypted.bin");
  write_file(source, original);
  drop_files({source});
  auto* password = unit<QLineEdit>("编辑框2");
  for (const PastedPassword& c : cases) {
    SCOPED_TRACE(c.name);
    password->clear();
    QApplication::clipboard()->setText(c.pasted);
    QTest::keyClick(password, Qt::Key_V, Qt::ControlModifier);
    dialog_answers_ = {encrypted};
    click("按钮EX3");
    EXPECT_EQ(read_file(encrypted), cipher::encrypt_buffer(original, c.keyed.c_str()));
  }
}
