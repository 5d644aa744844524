#include "shell/ui/printer_header_input.h"

#include "platform/ui/accessibility.h"
#include "platform/ui/look.h"

namespace plenvora::ui {

PrinterHeaderInput::PrinterHeaderInput(QWidget* parent)
    : FixedDialog("Input", 2565, 4050, 3990, 1425, parent) {
  setObjectName("PrinterHeaderInput");
  setFont(SmallBold());

  FName = new QLabel(" Type in one line header information.", this);
  FName->setObjectName("FName");
  StyleBorderedLabel(FName, colour::kCaption);
  FName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Place(FName, 120, 120, 3705, 735);

  InFName = new ProtocolBox(this);
  InFName->setObjectName("InFName");
  StyleInputBox(InFName);
  Place(InFName, 240, 510, 3480, 285);
  InFName->OnKeyPress([this](int key) { return InFName_KeyPress(key); });
  NameAfterCaption(InFName, FName);

  Acept = new CommandButton("Continue &Printout", this);
  Acept->setObjectName("Acept");
  Place(Acept, 300, 1050, 1815, 315);
  Acept->OnClick([this] { Acept_Click(); });

  NAcept = new CommandButton("&Cancel", this);
  NAcept->setObjectName("NAcept");
  Place(NAcept, 2640, 1050, 1095, 315);
  NAcept->OnClick([this] { NAcept_Click(); });
  SetWayOut(NAcept);  // a close request cancels the printout

  // The label lies under the box; the box is raised so it is drawn on top.
  InFName->raise();
  InFName->setFocus(Qt::OtherFocusReason);
  setTabOrder(InFName, Acept);
  setTabOrder(Acept, NAcept);
}

int PrinterHeaderInput::InFName_KeyPress(int key) {
  if (key == kKeyDoubleQuote) return 0;  // dropped without a beep
  if (key == kKeyEnter) {
    // Enter only moves on; the prompt closes through its buttons.
    Acept->setFocus(Qt::TabFocusReason);
    return 0;
  }
  return key;
}

void PrinterHeaderInput::Acept_Click() {
  header_ = InFName->text().toStdString();
  done(QDialog::Accepted);
}

void PrinterHeaderInput::NAcept_Click() {
  header_ = "1";
  done(QDialog::Rejected);
}

std::string PrinterHeaderInput::Ask(QWidget* parent, const DialogRunner& run) {
  PrinterHeaderInput prompt(parent);
  RunDialog(run, prompt);
  return prompt.header();
}

}  // namespace plenvora::ui
