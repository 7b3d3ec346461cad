#pragma once
// The texts of the encrypt and decrypt operations: those both share, and a table of those
// that differ, together with the cipher call each one makes.

#include <string_view>

#include "app/algorithm_choice.h"
#include "cipher/file_cipher.h"

namespace app {

// A log line and the box shown after it.
struct Notice {
  std::string_view line;
  std::string_view box;
  std::string_view caption;
};

// Refusals and failures that end an operation, each with a warning box.
inline constexpr Notice kNoFile{"\r\n操作被终止（原因：没有选择文件）",
                                "请选择一个文件再进行操作！", "没有选择文件"};
inline constexpr Notice kNoPassword{"\r\n操作被终止（原因：没有输入密码）",
                                    "请输入密码再进行操作！", "没有输入密码"};
inline constexpr Notice kUnusablePassword{"\r\n操作被终止（密码中含有无法使用的字符）",
                                          "密码中含有无法使用的字符，请更换密码！", "密码无效"};
inline constexpr Notice kFileTooLarge{"\r\n操作被终止（选择的文件过大）", "文件过大，无法处理！",
                                      "文件过大"};
inline constexpr Notice kWriteFailed{"\r\n保存失败（无法写入所选位置）",
                                     "保存失败！请检查保存位置是否可写。", "保存失败"};

inline constexpr std::string_view kReadingLine = "\r\n文件读取中";
inline constexpr std::string_view kEmptyFileLine = "\r\n操作被终止（选择的文件为空文件）";
inline constexpr std::string_view kEmptyFileCaption = "空文件";
// The save prompt, an information box.
inline constexpr Notice kWaitingForSave{"\r\n等待保存", "接下来请选择要保存的位置", "选择保存位置"};
inline constexpr std::string_view kSavedLine = "\r\n保存成功";

using CipherCall = cipher::ByteBuffer (*)(const cipher::ByteBuffer& data, const char* password,
                                          int algorithm);

struct Operation {
  std::string_view start_line;
  std::string_view empty_file_box;
  std::string_view progress_line;
  Notice failure;     // the cipher gave nothing: a warning box
  Notice completion;  // an information box
  CipherCall cipher_call;
  std::int64_t AlgorithmChoice::*largest_file;  // the longest file it takes, by algorithm
};

inline constexpr Operation kEncryption{
    "加密操作即将开始",
    "请不要选择空文件来加密！",
    "\r\n数据加密中",
    {"\r\n错误（加密后的数据无效）", "加密失败！", "加密失败"},
    {"\r\n加密已完成，请牢记您使用的加密算法和密码！", "恭喜！加密已完成！", "加密已完成！"},
    cipher::encrypt_buffer,
    &AlgorithmChoice::largest_plain_file,
};

inline constexpr Operation kDecryption{
    "解密操作即将开始",
    "请不要选择空文件来解密！",
    "\r\n数据解密中",
    {"\r\n错误（解密失败！请检查该文件是否被加密、算法是否正确、密码是否正确！）",
     "解密失败！请检查该文件是否被加密、算法是否正确、密码是否正确！", "解密失败"},
    {"\r\n解密已完成！", "恭喜！解密已完成！", "解密已完成！"},
    cipher::decrypt_buffer,
    &AlgorithmChoice::largest_encrypted_file,
};

}  // namespace app
