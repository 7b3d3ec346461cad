// Files whose names are not UTF-8, dropped as file managers send them: the very file dropped is
// read, never one whose name merely looks the same, and the result is saved.

#include <fcntl.h>
#include <unistd.h>

#include <QUrl>
#include <string>
#include <vector>

#include "platform/services/byte_text.h"
#include "window_fixture.h"

namespace {

constexpr char kPassword[] = "pw";

cipher::ByteBuffer bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

class FileNamesTest : public WindowTest {
 protected:
  // The scratch folder's path followed by `name`, as bytes.
  std::string in_scratch(const std::string& name) const {
    return scratch_.path().toStdString() + "/" + name;
  }

  void put(const std::string& path, const std::string& content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, content.data(), content.size()), ssize_t(content.size()));
    ::close(fd);
    made_.push_back(path);
  }

  // Read by its bytes: Qt's own file classes cannot name such a file.
  cipher::ByteBuffer saved(const std::string& path) {
    made_.push_back(path);
    cipher::ByteBuffer content(4096);
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return {};
    const ssize_t got = ::read(fd, content.data(), content.size());
    ::close(fd);
    content.resize(got > 0 ? std::size_t(got) : 0);
    return content;
  }

  // QTemporaryDir cannot remove what it cannot name.
  void TearDown() override {
    for (const std::string& path : made_) ::unlink(path.c_str());
    WindowTest::TearDown();
  }

  // Drops the file at `path` by its URI, encrypts it under kPassword and saves to `target`.
  void encrypt_dropped(const QByteArray& uri, const std::string& target) {
    drop_uri_list(uri + "\r\n");
    type_password(QString::fromLatin1(kPassword));
    dialog_answers_ = {platform::text_from_bytes(target)};
    click("按钮EX3");
  }

 private:
  std::vector<std::string> made_;
};

TEST_F(FileNamesTest, AStrayByteNameIsReadNotItsLookAlike) {
  put(in_scratch("x\xff.bin"), "the dropped file");
  put(in_scratch("x\xef\xbf\xbd.bin"), "the look-alike");
  const QByteArray uri = QUrl::fromLocalFile(scratch_.path()).toEncoded() + "/x%FF.bin";
  encrypt_dropped(uri, in_scratch("out.des"));
  EXPECT_EQ(saved(in_scratch("out.des")),
            cipher::encrypt_buffer(bytes_of("the dropped file"), kPassword));
}

struct NameCase {
  const char* name;
  const char* percent_encoded;
  std::string bytes;
  const char* host;
};

// clang-format off
const NameCase kNames[] = {
    {"Latin-1",         "caf%E9.txt",          "caf\xe9.txt",          ""},
    {"GBK",             "%C3%DC%C2%EB.txt",    "\xc3\xdc\xc2\xeb.txt", ""},
    {"UTF-8 unchanged", "%E5%8E%9F%E6%96%87",  "\xe5\x8e\x9f\xe6\x96\x87", ""},
    {"on localhost",    "local.txt",           "local.txt",            "localhost"},
};
// clang-format on

TEST_F(FileNamesTest, NamesInAnyEncodingAreReadAndSavedUnderTheChosenName) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.name);
    const std::string content = std::string("content of ") + c.name;
    put(in_scratch(c.bytes), content);
    const QByteArray uri = "file://" + QByteArray(c.host) +
                           QUrl::fromLocalFile(scratch_.path()).toEncoded(QUrl::RemoveScheme) +
                           "/" + c.percent_encoded;
    const std::string target = in_scratch("saved " + c.bytes);
    encrypt_dropped(uri, target);
    EXPECT_EQ(saved(target), cipher::encrypt_buffer(bytes_of(content), kPassword));
  }
}

}  // namespace
