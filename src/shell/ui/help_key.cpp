#include "shell/ui/help_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "shell/ui/menu_main.h"

namespace plenvora::ui {

HelpKey::HelpKey(Services& services, QObject* parent) : QObject(parent), services_(services) {}

std::string HelpKey::SectionFor(const QWidget* window) {
  struct Entry {
    const char* window;
    const char* section;
  };
  static constexpr Entry kSections[] = {
      {"MenuMain", "start"},   {"MortgageCalc", "loan"}, {"SavingsCalc", "savings"},
      {"Budget", "budget"},    {"GraphsAll", "graphs"},
  };
  const QString name = window != nullptr ? window->objectName() : QString();
  for (const Entry& entry : kSections)
    if (name == QLatin1String(entry.window)) return entry.section;
  return "start";
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
    return QObject::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  // In the manual's own window F1 leaves the page where the reader is.
  if (widget == nullptr || widget->window()->objectName() == QLatin1String("HelpWindow"))
    return QObject::eventFilter(watched, event);
  // Behind a modal dialog the manual's window could be shown but not scrolled: F1 waits
  // until the dialog is closed.
  if (QApplication::activeModalWidget() != nullptr) return true;
  if (!services_.help.ShowManualAt(SectionFor(widget->window())))
    services_.messages.Show(kManualMissingText, kManualMissingTitle);
  return true;
}

}  // namespace plenvora::ui
