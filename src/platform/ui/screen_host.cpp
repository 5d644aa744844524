#include "platform/ui/screen_host.h"

#include <QApplication>

#include "platform/ui/fixed_window.h"

namespace plenvora::ui {
namespace {

size_t Slot(Planner planner) { return static_cast<size_t>(planner); }

}  // namespace

void ShowInFront(QWidget* window) {
  if (!window) return;
  window->show();
  window->raise();
  QWidget* top = window->window();
  if (top != window) top->show();
  top->raise();
  top->activateWindow();
  if (top == window) return;
  // A page takes the keyboard back to the control it last gave it to (the one its load
  // named); a page that named none starts at its first control in the tab order, as a new
  // window does. Hiding the page before may have moved the focus anywhere.
  const auto takes_keyboard = [window](QWidget* control) {
    return control && window->isAncestorOf(control) && control->isVisible() &&
           control->isEnabled() && (control->focusPolicy() & Qt::TabFocus) &&
           !control->focusProxy();
  };
  QWidget* control = window->focusWidget();
  if (!takes_keyboard(control)) {
    control = nullptr;
    for (QWidget* next = window->nextInFocusChain(); next != window;
         next = next->nextInFocusChain()) {
      if (takes_keyboard(next)) {
        control = next;
        break;
      }
    }
  }
  if (control) control->setFocus(Qt::OtherFocusReason);
}

void AdoptAsPage(QWidget* window) {
  QWidget* frame = ProgramFrame();
  if (!window || !frame || !window->isWindow()) return;
  window->setParent(frame, Qt::Widget);
  window->move(0, 0);
  window->hide();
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
  if (!factory) return false;
  if (menu_) menu_->hide();
  std::unique_ptr<QWidget> window = factory(*this);
  if (!window) {  // the planner refused to open
    ShowInFront(menu_);
    return false;
  }
  current_ = window.release();
  AdoptAsPage(current_);
  ShowInFront(current_);
  return true;
}

void ScreenHost::ReturnToMenu() {
  if (QWidget* planner = current_.data()) {
    current_ = nullptr;
    planner->hide();
    planner->deleteLater();
  }
  ShowInFront(menu_);
}

void ScreenHost::ShowBackground() {
  if (background_) background_->show();
}

void ScreenHost::EndProgram() {
  const ProgramClose own;  // the windows the end closes are closed by the program
  if (end_program_) end_program_();
}

}  // namespace plenvora::ui
