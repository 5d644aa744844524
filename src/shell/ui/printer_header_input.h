#pragma once
// PrinterHeaderInput: the one-line header prompt every report asks before printing.
// The answer is the line as typed (may be empty), or "1" when Cancel was pressed; so a
// header typed as the single character 1 also cancels.

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/protocol_box.h"

namespace plenvora::ui {

class PrinterHeaderInput : public FixedDialog {
  Q_OBJECT
 public:
  explicit PrinterHeaderInput(QWidget* parent = nullptr);

  // "1" until Continue is pressed.
  const std::string& header() const { return header_; }

  // Shows a new prompt modally (through `run`, see RunDialog) and returns its answer.
  static std::string Ask(QWidget* parent, const DialogRunner& run = {});

 private:
  int InFName_KeyPress(int key);
  void Acept_Click();
  void NAcept_Click();

  ProtocolBox* in_f_name_ = nullptr;
  CommandButton* acept_ = nullptr;
  std::string header_ = "1";
};

}  // namespace plenvora::ui
