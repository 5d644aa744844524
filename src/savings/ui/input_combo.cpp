#include "savings/ui/input_combo.h"

#include <QCompleter>
#include <QLineEdit>

#include "shell/ui/look.h"

namespace plenvora::savings {

InputCombo::InputCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  box_ = new ui::ProtocolBox(this);
  setLineEdit(box_);
  // The combo box would complete typed text from the presets and, on leaving, choose the
  // preset the text matches: both change the box behind the protocol's back.
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  disconnect(box_, &QLineEdit::editingFinished, this, nullptr);
  disconnect(box_, &QLineEdit::returnPressed, this, nullptr);
  // setLineEdit switches the box's menu off; the box's own one pastes through KeyPress.
  box_->setContextMenuPolicy(Qt::DefaultContextMenu);
  connect(this, &QComboBox::activated, this, [this](int) {
    if (list_choice_) list_choice_();
  });

  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, ui::colour::kInputBox);
  palette.setColor(QPalette::Text, ui::colour::kText);
  setPalette(palette);
  ui::StyleInputBox(box_);
}

void InputCombo::SetPresets(const QStringList& presets, const QString& text) {
  clear();
  addItems(presets);
  // Adding to an empty list chooses the first item and shows it; the box keeps its own text.
  setCurrentIndex(-1);
  setEditText(text);
}

}  // namespace plenvora::savings
