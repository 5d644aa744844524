#pragma once
// The settings window "Personalize": the printer font, the currency symbol and the user's
// name. The font applies at once; the name when its box is left; the symbol, and the saving
// of all three to the settings file, when the window is left through "E&xit to Menu" (or
// the frame's close box, which clicks it).
//
// A page of the program's frame at its own place over the frame's blue, shown while the menu
// is hidden: nothing else can be reached until it is left, as with a modal window.

#include <functional>
#include <string>

#include "base/input_protocol.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"

class QRadioButton;

namespace plenvora::ui {

class CommandButton;
class ProtocolBox;

class ChangeFnt : public ScreenWindow {
  Q_OBJECT
 public:
  // `show_name` puts the name on the menu's MyName (an empty name hides it).
  ChangeFnt(SharedState& state, Services& services, std::string settings_path,
            std::function<void(const std::string&)> show_name, QWidget* parent = nullptr);

  // Runs after "E&xit to Menu" has saved and hidden the window (the menu shows itself).
  void OnExit(std::function<void()> exit) { on_exit_ = std::move(exit); }

  void PtrFt_Click(int index);
  int InMyName_KeyPress(int key);
  void InMyName_LostFocus();
  void ExitFonts_Click();

 private:
  SharedState& state_;
  Services& services_;
  std::string settings_path_;
  std::function<void(const std::string&)> show_name_;
  std::function<void()> on_exit_;
  ProtocolContext context_;
  QRadioButton* ptr_ft_[4] = {};
  ProtocolBox* in_currency_ = nullptr;
  ProtocolBox* in_my_name_ = nullptr;
  CommandButton* exit_fonts_ = nullptr;
};

}  // namespace plenvora::ui
