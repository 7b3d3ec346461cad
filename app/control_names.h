#pragma once
// The object names of the two windows and of the units the handlers use, as the stored
// layouts spell them.

#include <string_view>

namespace app::names {

inline constexpr std::string_view kMainWindow = "main_window";
inline constexpr std::string_view kAboutWindow = "about_window";

// Main window.
inline constexpr std::string_view kPathBox = "编辑框1";
inline constexpr std::string_view kPasswordBox = "编辑框2";
inline constexpr std::string_view kLogBox = "编辑框3";
inline constexpr std::string_view kDesButton = "单选框1";
inline constexpr std::string_view kRc4Button = "单选框2";
inline constexpr std::string_view kChooseFileButton = "按钮EX1";
inline constexpr std::string_view kClearButton = "按钮EX2";
inline constexpr std::string_view kEncryptButton = "按钮EX3";
inline constexpr std::string_view kDecryptButton = "按钮EX4";
inline constexpr std::string_view kShowPasswordBox = "选择框EX1";
inline constexpr std::string_view kOpenDialog = "通用对话框1";
inline constexpr std::string_view kSaveDialog = "通用对话框2";
inline constexpr std::string_view kDropTarget = "拖放对象1";
inline constexpr std::string_view kAboutLink = "超级链接框2";

// About window.
inline constexpr std::string_view kContactButton = "按钮1";

}  // namespace app::names
