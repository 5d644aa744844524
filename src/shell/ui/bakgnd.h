#pragma once
// The plain blue background window. Shown once at start at the place and size of the
// screens, it stays behind every other window for the whole run, so the desktop stays
// covered while one screen is hidden and the next is shown. Not in the task bar, no
// controls, cannot be closed by the user.

#include "shell/ui/fixed_window.h"

namespace plenvora::ui {

class Bakgnd : public ScreenWindow {
  Q_OBJECT
 public:
  explicit Bakgnd(QWidget* parent = nullptr);
};

}  // namespace plenvora::ui
