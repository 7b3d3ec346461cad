#include "app/cipher_operations.h"

#include <cstdint>
#include <optional>
#include <string>

#include "app/control_names.h"
#include "app/controls.h"
#include "app/operation_texts.h"
#include "cipher/format_limits.h"

namespace app {
namespace {

using names::kLogBox;
using names::kMainWindow;

struct AlgorithmChoice {
  std::string_view radio_button;
  int algorithm;
};

// Each checked radio button makes its own cipher call; one of them is always checked.
constexpr AlgorithmChoice kAlgorithmChoices[] = {
    {names::kDesButton, 1},
    {names::kRc4Button, 2},
};

void log(Platform& platform, std::string_view line) {
  platform.append_log_line(kMainWindow, kLogBox, line);
}

void end_with_warning(Platform& platform, const Notice& notice) {
  log(platform, notice.line);
  platform.show_message(notice.box, kWarningBox, notice.caption);
}

// The password in the ANSI code page, or nullopt once it has been refused.
std::optional<std::string> read_password(Platform& platform) {
  const std::string text = read_text(platform, kMainWindow, names::kPasswordBox);
  if (text.empty()) {
    end_with_warning(platform, kNoPassword);
    return std::nullopt;
  }
  std::optional<std::string> ansi = platform.to_ansi(text);
  if (!ansi) {
    end_with_warning(platform, kUnusablePassword);
  }
  return ansi;
}

// Reads the chosen file into the source buffer; false once the operation has ended.
bool read_source(ProgramState& state, const Operation& operation) {
  Platform& platform = state.platform;
  log(platform, kReadingLine);
  const std::string path = read_text(platform, kMainWindow, names::kPathBox);
  const std::optional<std::int64_t> size = platform.regular_file_size(path);
  if (size && *size > cipher::kMaxDataLength) {
    store_buffer(state.source_buffer, {});
    end_with_warning(platform, kFileTooLarge);
    return false;
  }
  store_buffer(state.source_buffer, platform.read_whole_file(path));
  if (state.source_buffer.empty()) {
    end_with_warning(platform, {kEmptyFileLine, operation.empty_file_box, kEmptyFileCaption});
    return false;
  }
  return true;
}

// Runs the cipher of the checked algorithm into the result buffer; false once it has failed.
bool run_cipher(ProgramState& state, const Operation& operation, const std::string& password) {
  Platform& platform = state.platform;
  log(platform, operation.progress_line);
  for (const AlgorithmChoice& choice : kAlgorithmChoices) {
    if (read_checked(platform, kMainWindow, choice.radio_button) == 1) {
      store_buffer(state.result_buffer,
                   operation.cipher_call(state.source_buffer, password.c_str(), choice.algorithm));
    }
  }
  if (state.result_buffer.empty()) {
    end_with_warning(platform, operation.failure);
    return false;
  }
  return true;
}

// Asks where to save and writes the result there; false once a failed write has ended the
// operation. A cancelled save writes nothing and goes on.
bool save_result(ProgramState& state) {
  Platform& platform = state.platform;
  log(platform, kWaitingForSave.line);
  platform.show_message(kWaitingForSave.box, kInformationBox, kWaitingForSave.caption);
  if (!platform.show_file_dialog(kMainWindow, names::kSaveDialog)) {
    return true;
  }
  const std::string path =
      read_text(platform, kMainWindow, names::kSaveDialog, Property::file_name);
  if (!platform.write_whole_file(path, state.result_buffer)) {
    end_with_warning(platform, kWriteFailed);
    return false;
  }
  log(platform, kSavedLine);
  return true;
}

void run_operation(ProgramState& state, const Operation& operation) {
  Platform& platform = state.platform;
  write_text(platform, kMainWindow, kLogBox, "");
  log(platform, operation.start_line);
  if (read_text(platform, kMainWindow, names::kPathBox).empty()) {
    end_with_warning(platform, kNoFile);
    return;
  }
  const std::optional<std::string> password = read_password(platform);
  if (!password || !read_source(state, operation) || !run_cipher(state, operation, *password) ||
      !save_result(state)) {
    return;
  }
  log(platform, operation.completion.line);
  platform.show_message(operation.completion.box, kInformationBox, operation.completion.caption);
}

}  // namespace

void on_encrypt(ProgramState& state) { run_operation(state, kEncryption); }

void on_decrypt(ProgramState& state) { run_operation(state, kDecryption); }

}  // namespace app
