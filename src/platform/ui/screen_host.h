#pragma once
// Where the planners meet the menu. The application makes one ScreenHost, registers each
// planner's window under its Planner, and hands the host to MenuMain:
//
//   host.Register(Planner::Loan, [](ScreenHost& h) {
//     return std::make_unique<loan::MortgageCalc>(h.state(), h.services(), h);
//   });
//
// (src/app/planners.cpp is the one place where the program does that.) A planner button of
// the menu sets its shared values (LoanKind, ViewMode), hides the menu and calls OpenPlanner,
// which builds the window, makes it a page of the program's frame and shows it; a planner
// that is not registered leaves the button without effect. The planner's own exit ("E&xit to Menu") calls ReturnToMenu, which
// hides and discards the planner window once its handler has returned and shows the menu
// again. The graph screen is the planner's own business: it hides the planner, shows the
// graph and shows the planner again.
//
// Tests build a ScreenHost with fake services and a factory of their own.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"

namespace plenvora::ui {

enum class Planner { Budget, Savings, Loan };

class ScreenHost {
 public:
  using Factory = std::function<std::unique_ptr<QWidget>(ScreenHost&)>;

  ScreenHost(SharedState& state, Services& services);
  ~ScreenHost();
  ScreenHost(const ScreenHost&) = delete;
  ScreenHost& operator=(const ScreenHost&) = delete;

  SharedState& state() { return state_; }
  Services& services() { return services_; }

  void Register(Planner planner, Factory factory);
  bool HasPlanner(Planner planner) const;

  // The windows the host moves between (not owned).
  void SetMenu(QWidget* menu) { menu_ = menu; }
  void SetBackground(QWidget* background) { background_ = background; }
  QWidget* menu() const { return menu_; }

  // Hides the menu, builds `planner`'s window and shows it in front. false (and nothing
  // happens) when the planner is not registered.
  bool OpenPlanner(Planner planner);
  // The open planner's exit: hides it, discards it after the running event handler, and
  // shows the menu.
  void ReturnToMenu();
  QWidget* current_planner() const { return current_.data(); }

  // Shows the frame (the blue background behind the pages).
  void ShowBackground();

  // Ends the program at once: every window closes, nothing is saved. Tests replace what it
  // runs; it runs as the program's own closing (ProgramClose) either way.
  void EndProgram();
  void SetEndProgram(std::function<void()> end) { end_program_ = std::move(end); }

 private:
  SharedState& state_;
  Services& services_;
  std::array<Factory, 3> factories_;
  QPointer<QWidget> menu_;
  QPointer<QWidget> background_;
  QPointer<QWidget> current_;
  std::function<void()> end_program_;
};

// Shows a screen in front and gives it the keyboard focus. A page shows in the frame, which
// comes to the front, and its control that last had the focus gets it again.
void ShowInFront(QWidget* window);
// A planner's window, built as a top-level window of its own, becomes a page of the
// program's frame (hidden). Nothing happens without a frame or for a page already.
void AdoptAsPage(QWidget* window);

}  // namespace plenvora::ui
