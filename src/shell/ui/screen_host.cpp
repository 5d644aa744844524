/*
 * Switches the screen between the menu and the planner windows. Opening a planner hides the menu
 * and runs the factory registered for it; returning puts the planner away and brings the menu
 * back. A planner must be registered before it can be opened.
 */
#include "shell/ui/screen_host.h"

#include <QApplication>

namespace plenvora::ui {
namespace {

size_t Slot(Planner planner) { return static_cast<size_t>(planner); }

}  // namespace

void ShowInFront(QWidget* window) {
  if (!window) return;
  window->show();
  window->raise();
  window->activateWindow();
}

ScreenHost::ScreenHost(SharedState& state, Services& services)
    : state_(state), services_(services) {
  end_program_ = [] {
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
  };
}

ScreenHost::~ScreenHost() { delete current_.data(); }

void ScreenHost::Register(Planner planner, Factory factory) {
  factories_[Slot(planner)] = std::move(factory);
}

bool ScreenHost::HasPlanner(Planner planner) const {
  return static_cast<bool>(factories_[Slot(planner)]);
}

bool ScreenHost::OpenPlanner(Planner planner) {
  const Factory& factory = factories_[Slot(planner)];
  // Tested before the menu is hidden, so an unregistered planner leaves the screen as it was.
  if (!factory) return false;
  if (menu_) menu_->hide();
  std::unique_ptr<QWidget> window = factory(*this);
  if (!window) {  // the planner refused to open
    ShowInFront(menu_);
    return false;
  }
  current_ = window.release();
  ShowInFront(current_);
  return true;
}

void ScreenHost::ReturnToMenu() {
  if (QWidget* planner = current_.data()) {
    current_ = nullptr;
    planner->hide();
    // Deletion waits for the event loop, since this call may come from one of the planner's own
    // handlers, which must still return.
    planner->deleteLater();
  }
  ShowInFront(menu_);
}

void ScreenHost::ShowBackground() {
  if (!background_) return;
  background_->show();
  background_->lower();
}

void ScreenHost::EndProgram() {
  if (end_program_) end_program_();
}

}  // namespace plenvora::ui
