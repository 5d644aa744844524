#pragma once
// An editable drop-down list whose edit area is a ProtocolBox: the savings planner's input
// boxes, which take typed numbers under the input-box protocol and also offer presets.
//
// Choosing a preset (from the opened list, or with the Up, Down, PageUp and PageDown keys,
// which step through the presets) puts the preset's text into the box and then runs the
// OnListChoice handler: that is the box's Click. Nothing else changes the text without a
// KeyPress: the list does not complete typed text, does not add typed entries to itself,
// and leaving the box does not pick a preset that matches the text.
//
// The combo box carries the control's objectName and takes the focus; the keys and the
// focus changes reach box() through it.

#include <QComboBox>
#include <QStringList>
#include <functional>

#include "shell/ui/protocol_box.h"

namespace plenvora::savings {

class InputCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit InputCombo(QWidget* parent = nullptr);

  ui::ProtocolBox* box() const { return box_; }
  void OnListChoice(std::function<void()> handler) { list_choice_ = std::move(handler); }

  // Replaces the presets and shows `text`, with no preset chosen (Down then goes to the
  // first preset).
  void SetPresets(const QStringList& presets, const QString& text);

 private:
  ui::ProtocolBox* box_ = nullptr;
  std::function<void()> list_choice_;
};

}  // namespace plenvora::savings
