#include "platform/event_binding.h"

#include <QAbstractButton>
#include <QWidget>

#include "platform/drop_target_unit.h"
#include "platform/link_label.h"
#include "platform/text_conversion.h"

namespace platform {
namespace {

template <typename Unit, typename Signal>
bool connect_plain(Unit* unit, Signal signal, const app::Handler& handler) {
  return static_cast<bool>(QObject::connect(unit, signal, unit, [handler] { handler({}); }));
}

bool connect_event(QObject* unit, const app::EventBinding& binding) {
  const app::Handler& handler = binding.handler;
  switch (binding.event) {
    case app::Event::click:
      if (auto* button = qobject_cast<QAbstractButton*>(unit))
        return connect_plain(button, &QAbstractButton::clicked, handler);
      return false;
    case app::Event::change:
      if (auto* button = qobject_cast<QAbstractButton*>(unit); button && button->isCheckable())
        return connect_plain(button, &QAbstractButton::toggled, handler);
      return false;
    case app::Event::left_button_press:
      if (auto* link = qobject_cast<LinkLabel*>(unit))
        return connect_plain(link, &LinkLabel::leftButtonPressed, handler);
      return false;
    case app::Event::file_drop:
      if (auto* target = qobject_cast<DropTargetUnit*>(unit)) {
        return static_cast<bool>(
            QObject::connect(target, &DropTargetUnit::filesDropped, target,
                             [handler](const QString& paths) { handler(to_utf8(paths)); }));
      }
      return false;
    case app::Event::created:
      return false;
  }
  return false;
}

}  // namespace

bool bind_unit_events(QWidget* window, const app::WindowLayout& layout, QString* error) {
  for (const app::EventBinding& binding : layout.bindings) {
    if (binding.event == app::Event::created && binding.unit == layout.name) continue;
    const QString name = from_utf8(binding.unit);
    QObject* unit = window->findChild<QObject*>(name);
    if (unit == nullptr || !connect_event(unit, binding)) {
      *error = QStringLiteral("unit %1 cannot raise the bound event").arg(name);
      return false;
    }
  }
  return true;
}

void raise_created(const app::WindowLayout& layout) {
  for (const app::EventBinding& binding : layout.bindings) {
    if (binding.event == app::Event::created && binding.unit == layout.name) binding.handler({});
  }
}

}  // namespace platform
