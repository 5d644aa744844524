/*
 * Each call is recorded first, then passed to the on_show hook, and only then answered from the
 * front of a queue, so a hook can still script the answer to the box it is looking at.
 */
#include "support/ui/fake_services.h"

namespace plenvora::ui::testing {

MessageAnswer FakeMessages::Show(const std::string& text, const std::string& title,
                                 MessageButtons buttons, MessageIcon icon) {
  calls.push_back({text, title, buttons, icon});
  if (on_show) on_show(calls.back());
  if (!answers_.empty()) {
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoClosingAnswersYes
             ? MessageAnswer::Yes
             : MessageAnswer::OK;
}

std::optional<std::string> FakeFileDialogs::Next() {
  if (answers_.empty()) return std::nullopt;
  // A scripted nullopt uses up a turn too: after nullopt and "a", the first dialog is cancelled
  // and the second returns "a".
  std::optional<std::string> answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

std::optional<std::string> FakeFileDialogs::OpenFile(const FileDialogRequest& request) {
  calls.push_back({false, request});
  if (on_show) on_show(calls.back());
  // Open and save dialogs draw on the same queue, so paths must be scripted in the order the
  // dialogs appear.
  return Next();
}

std::optional<std::string> FakeFileDialogs::SaveFile(const FileDialogRequest& request) {
  calls.push_back({true, request});
  if (on_show) on_show(calls.back());
  return Next();
}

}  // namespace plenvora::ui::testing
