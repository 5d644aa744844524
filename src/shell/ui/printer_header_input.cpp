#include "shell/ui/printer_header_input.h"

#include <QLabel>

#include "platform/ui/accessibility.h"
#include "platform/ui/control_table.h"
#include "platform/ui/look.h"

namespace plenvora::ui {
namespace {

// The prompt's controls; places and sizes in twips.
const Control kControls[] = {
    // name, kind, caption, left, top, width, height, colour, font, align
    {"FName", Kind::kLabel, " Type in one line header information.", 120, 120, 3705, 735,
     Colour::kCaption, Font::kWindow, Align::kTopLeft},
    // The box lies on the lower part of its caption label.
    {"InFName", Kind::kBox, "", 240, 510, 3480, 285, Colour::kInputBox},
    {"Acept", Kind::kButton, "Continue &Printout", 300, 1050, 1815, 315},
    {"NAcept", Kind::kButton, "&Cancel", 2640, 1050, 1095, 315},
};

}  // namespace

PrinterHeaderInput::PrinterHeaderInput(QWidget* parent)
    : FixedDialog("Input", 2565, 4050, 3990, 1425, parent) {
  setObjectName("PrinterHeaderInput");
  setFont(SmallBold());

  const Controls c = Build(this, kControls);
  in_f_name_ = c.Get<ProtocolBox>("InFName");
  acept_ = c.Get<CommandButton>("Acept");
  auto* n_acept = c.Get<CommandButton>("NAcept");
  in_f_name_->OnKeyPress([this](int key) { return InFName_KeyPress(key); });
  NameAfterCaption(in_f_name_, c.Get<QLabel>("FName"));
  acept_->OnClick([this] { Acept_Click(); });
  n_acept->OnClick([this] { NAcept_Click(); });
  SetWayOut(n_acept);  // a close request cancels the printout

  // The box lies on its label: it stands topmost.
  in_f_name_->raise();
  in_f_name_->setFocus(Qt::OtherFocusReason);
  setTabOrder(in_f_name_, acept_);
  setTabOrder(acept_, n_acept);
}

int PrinterHeaderInput::InFName_KeyPress(int key) {
  if (key == kKeyDoubleQuote) return 0;  // dropped without a beep
  if (key == kKeyEnter) {
    // Enter only moves on; the prompt closes through its buttons.
    acept_->setFocus(Qt::TabFocusReason);
    return 0;
  }
  return key;
}

void PrinterHeaderInput::Acept_Click() {
  header_ = in_f_name_->text().toStdString();
  done(QDialog::Accepted);
}

void PrinterHeaderInput::NAcept_Click() {
  header_ = "1";
  done(QDialog::Rejected);
}

// The prompt lives only for this call, so its answer is copied into the result before it is
// destroyed. Ending it without either button leaves the initial "1", which reads as Cancel.
std::string PrinterHeaderInput::Ask(QWidget* parent, const DialogRunner& run) {
  PrinterHeaderInput prompt(parent);
  RunDialog(run, prompt);
  return prompt.header();
}

}  // namespace plenvora::ui
