#include "app/cipher_operations.h"

#include <cstdint>
#include <optional>
#include <string>

#include "app/algorithm_choice.h"
#include "app/control_names.h"
#include "app/controls.h"
#include "app/operation_texts.h"
#include "cipher/format_limits.h"

namespace app {
namespace {

using names::kLogBox;
using names::kMainWindow;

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

// The radio button that reads as checked; exactly one does in a window built from the layout.
const AlgorithmChoice* checked_algorithm(Platform& platform) {
  for (const AlgorithmChoice& choice : kAlgorithmChoices) {
    if (read_checked(platform, kMainWindow, choice.radio_button) == 1) return &choice;
  }
  return nullptr;
}

// Reads the chosen file into the source buffer; false once the operation has ended. The buffer
// read last is released first, so that two copies of a large file are never held at once.
bool read_source(ProgramState& state, const Operation& operation, std::int64_t largest_file) {
  Platform& platform = state.platform;
  log(platform, kReadingLine);
  store_buffer(state.source_buffer, {});
  const std::string path = read_text(platform, kMainWindow, names::kPathBox);
  const std::optional<std::int64_t> size = platform.regular_file_size(path);
  if (size && *size > largest_file) {
    end_with_warning(platform, kFileTooLarge);
    return false;
  }
  store_buffer(state.source_buffer, platform.read_whole_file(path));
  if (state.source_buffer.empty()) {
    end_with_warning(platform, {kEmptyFileLine, operation.empty_file_box, kEmptyFileCaption});
    return false;
  }
  if (static_cast<std::int64_t>(state.source_buffer.size()) > largest_file) {
    store_buffer(state.source_buffer, {});  // the file grew after its size was looked at
    end_with_warning(platform, kFileTooLarge);
    return false;
  }
  return true;
}

// Runs the cipher of the checked algorithm into the result buffer; false once it has failed.
// The previous result is released before the call, so nothing of an earlier operation can be
// saved, whatever the call gives.
bool run_cipher(ProgramState& state, const Operation& operation, const AlgorithmChoice* choice,
                const std::string& password) {
  Platform& platform = state.platform;
  log(platform, operation.progress_line);
  store_buffer(state.result_buffer, {});
  if (choice != nullptr) {
    store_buffer(state.result_buffer,
                 operation.cipher_call(state.source_buffer, password.c_str(), choice->algorithm));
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
  if (!password) return;
  // No choice read as checked: the file may be as long as the format holds, and the cipher step
  // then fails.
  const AlgorithmChoice* choice = checked_algorithm(platform);
  const std::int64_t largest_file =
      choice != nullptr ? choice->*operation.largest_file : cipher::kMaxCount;
  if (!read_source(state, operation, largest_file) ||
      !run_cipher(state, operation, choice, *password) || !save_result(state)) {
    return;
  }
  log(platform, operation.completion.line);
  platform.show_message(operation.completion.box, kInformationBox, operation.completion.caption);
}

}  // namespace

void on_encrypt(ProgramState& state) { run_operation(state, kEncryption); }

void on_decrypt(ProgramState& state) { run_operation(state, kDecryption); }

}  // namespace app
