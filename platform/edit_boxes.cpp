#include "platform/edit_boxes.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <limits>

namespace platform {
namespace {

// A single-line box holds no line break: text pasted into it is taken up to its first one, as a
// paste into any single-line box is. The box held none before, so everything from the first
// line break to the cursor (the end of what was just inserted) belongs to the insertion.
class FirstLineValidator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& position) const override {
    const auto found = std::find_if(input.cbegin(), input.cend(),
                                    [](QChar c) { return c == u'\r' || c == u'\n'; });
    if (found != input.cend()) {
      const qsizetype line_break = found - input.cbegin();
      const qsizetype end = std::max<qsizetype>(position, line_break);
      input.remove(line_break, end - line_break);
      position = static_cast<int>(line_break);
    }
    return Acceptable;
  }
};

}  // namespace

void apply_edit_box_settings(QWidget* window) {
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    box->setMaxLength(std::numeric_limits<int>::max());
    // The program may write several paths, each ended by a line break, into a box that takes
    // no typing; only what a user enters is cut.
    if (box->isEnabled()) box->setValidator(new FirstLineValidator(box));
  }
}

}  // namespace platform
