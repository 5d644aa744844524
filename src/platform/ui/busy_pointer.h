#pragma once
// The hourglass pointer for as long as the guard lives; restored however the scope is left.
//
//   { BusyPointer busy; RunLongCalculation(); }

#include <QApplication>
#include <QCursor>

namespace plenvora::ui {

class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace plenvora::ui
