#include "tests/app/recording_platform.h"

#include <gtest/gtest.h>

#include "app/control_names.h"

namespace app::testing {
namespace {

const char* property_name(Property property) {
  switch (property) {
    case Property::text:
      return "text";
    case Property::checked:
      return "checked";
    case Property::input_mode:
      return "input_mode";
    case Property::file_name:
      return "file_name";
  }
  return "?";
}

std::string control_call(std::string_view verb, std::string_view window, std::string_view control,
                         Property property) {
  return std::string(verb) + " " + std::string(window) + "/" + std::string(control) + " " +
         property_name(property);
}

}  // namespace

std::string describe(const PropertyValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    return "\"" + *text + "\"";
  }
  if (const auto* mode = std::get_if<InputMode>(&value)) {
    return *mode == InputMode::normal ? "normal" : "password";
  }
  return std::to_string(std::get<int>(value));
}

void fire(const WindowLayout& layout, std::string_view unit, Event event,
          const std::string& argument) {
  for (const EventBinding& binding : layout.bindings) {
    if (binding.unit == unit && binding.event == event) {
      binding.handler(argument);
      return;
    }
  }
  ADD_FAILURE() << layout.name << " binds nothing to that event of " << unit;
}

void RecordingPlatform::set_text(std::string_view control, std::string text) {
  controls_[{std::string(names::kMainWindow), std::string(control), Property::text}] =
      std::move(text);
}

std::string RecordingPlatform::text(std::string_view control) const {
  const auto value = property(names::kMainWindow, control, Property::text);
  return value ? std::get<std::string>(*value) : std::string();
}

void RecordingPlatform::set_checked(std::string_view control, int checked) {
  controls_[{std::string(names::kMainWindow), std::string(control), Property::checked}] = checked;
}

std::optional<PropertyValue> RecordingPlatform::property(std::string_view window,
                                                         std::string_view control,
                                                         Property property) const {
  const auto found = controls_.find({std::string(window), std::string(control), property});
  if (found == controls_.end()) {
    return std::nullopt;
  }
  return found->second;
}

bool RecordingPlatform::called(std::string_view prefix) const {
  for (const std::string& call : calls) {
    if (call.starts_with(prefix)) {
      return true;
    }
  }
  return false;
}

void RecordingPlatform::initialise_runtime() { calls.push_back("initialise_runtime"); }

void RecordingPlatform::add_exit_callback(std::function<void()> routine) {
  calls.push_back("add_exit_callback");
  exit_callbacks.push_back(std::move(routine));
}

void RecordingPlatform::load_start_window(const WindowLayout& layout) {
  calls.push_back("load_start_window " + layout.name);
  windows.push_back({layout, std::nullopt, false});
  if (layout.created) {
    layout.created();
  }
}

void RecordingPlatform::run_message_loop() {
  calls.push_back("run_message_loop");
  if (during_message_loop) {
    during_message_loop();
  }
}

bool RecordingPlatform::load_window(const WindowLayout& layout, std::optional<WindowHandle> parent,
                                    bool modal) {
  calls.push_back("load_window " + layout.name + (parent ? " parent" : " no-parent") +
                  (modal ? " modal" : " modeless"));
  windows.push_back({layout, parent, modal});
  if (modal && while_modal_window_open) {
    while_modal_window_open(layout);
  }
  return load_window_result;
}

WindowHandle RecordingPlatform::get_window_handle(std::string_view window) {
  calls.push_back("get_window_handle " + std::string(window));
  return window_handle;
}

bool RecordingPlatform::register_drop_target(std::string_view drop_target, WindowHandle window) {
  calls.push_back("register_drop_target " + std::string(drop_target) + " " +
                  std::to_string(window));
  return true;
}

PropertyValue RecordingPlatform::read_control_property(std::string_view window,
                                                       std::string_view control,
                                                       Property property) {
  calls.push_back(control_call("read", window, control, property));
  if (auto value = this->property(window, control, property)) {
    return *value;
  }
  if (property == Property::checked) {
    return 0;
  }
  return property == Property::input_mode ? PropertyValue(InputMode::password)
                                          : PropertyValue(std::string());
}

void RecordingPlatform::write_control_property(std::string_view window, std::string_view control,
                                               Property property, const PropertyValue& value) {
  calls.push_back(control_call("write", window, control, property) + " " + describe(value));
  controls_[{std::string(window), std::string(control), property}] = value;
}

void RecordingPlatform::append_log_line(std::string_view window, std::string_view edit_box,
                                        std::string_view text) {
  calls.push_back("append " + std::string(window) + "/" + std::string(edit_box));
  const ControlKey key{std::string(window), std::string(edit_box), Property::text};
  auto found = controls_.try_emplace(key, std::string()).first;
  std::get<std::string>(found->second) += text;
}

bool RecordingPlatform::show_file_dialog(std::string_view window, std::string_view dialog) {
  calls.push_back("show_file_dialog " + std::string(window) + "/" + std::string(dialog));
  auto answers = dialog_answers.find(dialog);
  if (answers == dialog_answers.end() || answers->second.empty()) {
    return false;
  }
  const std::optional<std::string> answer = answers->second.front();
  answers->second.pop_front();
  if (!answer) {
    return false;
  }
  controls_[{std::string(window), std::string(dialog), Property::file_name}] = *answer;
  return true;
}

void RecordingPlatform::show_message(std::string_view text, int flags, std::string_view caption) {
  calls.push_back("show_message " + std::string(caption));
  boxes.push_back({std::string(text), flags, std::string(caption)});
}

ByteBuffer RecordingPlatform::read_whole_file(std::string_view path) {
  calls.push_back("read_whole_file " + std::string(path));
  if (const auto size = read_sizes.find(path); size != read_sizes.end()) {
    return ByteBuffer(size->second);
  }
  const auto found = files.find(path);
  return found == files.end() ? ByteBuffer() : found->second;
}

bool RecordingPlatform::write_whole_file(std::string_view path, const ByteBuffer& data) {
  calls.push_back("write_whole_file " + std::string(path));
  if (writes_fail) {
    return false;
  }
  writes.push_back({std::string(path), data});
  files[std::string(path)] = data;
  return true;
}

std::optional<std::int64_t> RecordingPlatform::regular_file_size(std::string_view path) {
  calls.push_back("regular_file_size " + std::string(path));
  if (const auto size = reported_sizes.find(path); size != reported_sizes.end()) {
    return size->second;
  }
  const auto found = files.find(path);
  if (found == files.end()) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(found->second.size());
}

std::optional<std::string> RecordingPlatform::to_ansi(std::string_view text) {
  calls.push_back("to_ansi");
  return ansi(text);
}

void RecordingPlatform::open_web_link(std::string_view url) {
  calls.push_back("open_web_link " + std::string(url));
  links.emplace_back(url);
}

}  // namespace app::testing
