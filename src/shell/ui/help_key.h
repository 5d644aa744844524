#pragma once
// F1, pressed in the menu, a planner or the graph screen, opens the manual at the part
// about that screen (the budget's quick help promises it). Installed once on the
// application:
//
//   HelpKey f1(platform.services());
//   QApplication::instance()->installEventFilter(&f1);

#include <QObject>
#include <string>

#include "platform/ui/services.h"

class QWidget;

namespace plenvora::ui {

class HelpKey : public QObject {
  Q_OBJECT
 public:
  explicit HelpKey(Services& services, QObject* parent = nullptr);

  // The manual's anchor for a window, by its object name ("MortgageCalc" -> "loan"); the
  // start of the manual ("start") for windows without a part of their own.
  static std::string SectionFor(const QWidget* window);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Services& services_;
};

}  // namespace plenvora::ui
