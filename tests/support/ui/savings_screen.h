#pragma once
// The savings planner opened from the main menu as the program opens it, with recording
// fakes, active and in front; and the steps its screen tests drive it with, as a user would:
// click into a box and type, leave it with Tab, click a button.
//
//   SavingsScreen s;
//   s.TypeAndLeave("InTerm", "30");
//   s.Click("SCalc");
//   QCOMPARE(s.Grid()->TextAt(27, 3), QString("$566,377.30"));

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/ui/drop_down_list.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/shared_state.h"
#include "savings/ui/savings_calc.h"
#include "shell/ui/menu_main.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"

namespace plenvora::savings::testing {

struct SavingsScreen {
  QTemporaryDir folder;  // where the menu keeps its settings file
  SharedState state;
  ui::testing::FakeServices fakes;
  ui::ScreenHost host{state, fakes.services};
  ui::MenuMain menu{state, fakes.services, host, folder.filePath("Personal.pvs").toStdString()};
  SavingsCalc* calc = nullptr;

  SavingsScreen() {
    host.Register(ui::Planner::Savings, [](ui::ScreenHost& h) {
      return std::make_unique<SavingsCalc>(h.state(), h.services(), h);
    });
    menu.show();
    if (!QTest::qWaitForWindowExposed(&menu)) qWarning("the menu did not show");
    Open();
  }
  SavingsScreen(const SavingsScreen&) = delete;
  SavingsScreen& operator=(const SavingsScreen&) = delete;

  // The menu's "Planning your &Savings" (again, after the planner's exit); the planner has
  // the keyboard afterwards.
  void Open() {
    QTest::mouseClick(ui::testing::Child<QPushButton>(&menu, "Savings"), Qt::LeftButton);
    calc = qobject_cast<SavingsCalc*>(host.current_planner());
    if (!calc) qFatal("the menu opened no savings planner");
    if (!QTest::qWaitForWindowExposed(calc)) qWarning("the planner did not show");
    calc->activateWindow();
    if (!QTest::qWaitForWindowActive(calc)) qWarning("the planner did not become active");
  }

  ui::DropDownList* Box(const char* name) { return ui::testing::Child<ui::DropDownList>(calc, name); }
  QPushButton* Button(const char* name) { return ui::testing::Child<QPushButton>(calc, name); }
  ui::GridControl* Grid() { return ui::testing::Child<ui::GridControl>(calc, "SGrid"); }
  QPlainTextEdit* HelpBox() { return ui::testing::Child<QPlainTextEdit>(calc, "STextBox"); }

  // Clicks into the box and types.
  void Type(const char* box, const char* text) {
    QTest::mouseClick(Box(box)->edit_box(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), text);
  }
  void Leave() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
  void TypeAndLeave(const char* box, const char* text) {
    Type(box, text);
    Leave();
  }
  void Click(const char* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }

  // Opens the yearly investment dialog with "&Year", runs `steps` in it once it has the
  // keyboard, and leaves it with Exit (also when a step failed, so that a test never hangs
  // on the modal dialog). false when no dialog opened.
  bool InYearDialog(const std::function<void(QWidget*)>& steps) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      // A window manager would give the new dialog the focus; under Xvfb there is none.
      dialog->activateWindow();
      if (!QTest::qWaitFor([&] { return dialog->isActiveWindow(); }))
        qWarning("the dialog did not become active");
      ran = true;
      steps(dialog);
      if (dialog->isVisible())
        QTest::mouseClick(ui::testing::Child<QPushButton>(dialog, "YExit"), Qt::LeftButton);
    });
    Click("YearSavings");
    return ran;
  }
};

}  // namespace plenvora::savings::testing
