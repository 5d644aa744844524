#pragma once
// The budget screen opened from a stand-in menu with recording fakes, and the key and mouse
// steps the screen tests drive it with. Keys go to the widget that has the focus, as a
// user's keys do.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QWindow>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "budget/ui/budget.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/shared_state.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"

namespace plenvora::budget::testing {

using plenvora::ui::testing::Child;
using plenvora::ui::testing::WhenModalOpens;

inline QWidget* Focused() { return QApplication::focusWidget(); }
inline QString FocusName() { return Focused() ? Focused()->objectName() : QString("<none>"); }

// Types `text` into the focused widget, one key event per character (QTest::keyClicks takes
// ASCII only).
inline void Type(const QString& text) {
  for (QChar c : text) {
    QWidget* target = Focused();
    if (!target) qFatal("no focused widget to type into");
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), {});
  }
}

// A key without text (Enter, arrows, Tab) to the focused widget.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = Focused();
  if (!target) qFatal("no focused widget for the key");
  QTest::keyClick(target, key, modifiers);
}

inline void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Waits until the screen (or the menu) has the keyboard, as a page of the frame or as a
// window of its own.
inline bool WaitActive(QWidget* window) { return ui::testing::WaitHasKeyboard(window); }

// What the record-number dialog looked like while it was open.
struct RecNumSeen {
  bool opened = false;
  QString caption;
  QString label;
  QPoint place;           // logical pixels, on the screen
  QString focus_after_enter;
};

// Answers the next record-number dialog: types `typed` into CurVal, presses Enter (which
// moves to OK) and then Enter on the focused button, or clicks Cancel when `cancel`.
inline void AnswerRecNum(const QString& typed, RecNumSeen* seen = nullptr, bool cancel = false) {
  WhenModalOpens([typed, seen, cancel](QDialog* dialog) {
    if (seen) {
      seen->opened = true;
      seen->caption = dialog->windowTitle();
      seen->label = Child<QLabel>(dialog, "Label1")->text();
      seen->place = dialog->pos();
    }
    Click(Child<QLineEdit>(dialog, "CurVal"));
    Type(typed);
    if (cancel) {
      Click(Child<QPushButton>(dialog, "NoAccept"));
      return;
    }
    Press(Qt::Key_Return);
    if (seen) seen->focus_after_enter = FocusName();
    Press(Qt::Key_Return);
  });
}

// The fake file dialogs, also noting whether the host form FileDir stood open around each
// dialog and whether the budget screen was hidden meanwhile.
struct WatchedFileDialogs : ui::FileDialogs {
  explicit WatchedFileDialogs(ui::testing::FakeFileDialogs& fake) : fake(fake) {}
  struct Seen {
    bool host_shown = false;
    QString host_caption;
    bool screen_hidden = false;
  };
  std::optional<std::string> OpenFile(const ui::FileDialogRequest& request) override {
    Look();
    return fake_override ? fake_override->OpenFile(request) : fake.OpenFile(request);
  }
  std::optional<std::string> SaveFile(const ui::FileDialogRequest& request) override {
    Look();
    return fake_override ? fake_override->SaveFile(request) : fake.SaveFile(request);
  }
  void Look() {
    Seen now;
    // FileDir is a page of the frame where there is one, a window of its own otherwise.
    for (QWidget* window : QApplication::allWidgets()) {
      if (window->objectName() == "FileDir" && window->isVisible()) {
        now.host_shown = true;
        now.host_caption = window->windowTitle();
      }
      if (window->objectName() == "Budget") now.screen_hidden = !window->isVisible();
    }
    seen.push_back(now);
  }
  ui::testing::FakeFileDialogs& fake;
  ui::FileDialogs* fake_override = nullptr;  // the real dialogs, for screenshots
  std::vector<Seen> seen;
};

// The budget screen as the menu opens it, active and in front.
struct BudgetScreen {
  SharedState state;
  ui::testing::FakeServices fakes;
  WatchedFileDialogs files{fakes.files};
  ui::Services services{fakes.messages, files, fakes.help, fakes.printer};
  ui::ScreenHost host{state, services};
  QWidget menu;
  Budget* budget = nullptr;

  BudgetScreen() {
    menu.setObjectName("MenuStandIn");
    host.SetMenu(&menu);
    host.Register(ui::Planner::Budget, [](ui::ScreenHost& h) {
      return std::make_unique<Budget>(h.state(), h.services(), h);
    });
    menu.show();
    Open();
  }

  // Opens the screen from the menu (again, after its exit).
  void Open() {
    host.OpenPlanner(ui::Planner::Budget);
    budget = static_cast<Budget*>(host.current_planner());
    WaitActive(budget);
  }

  template <typename T>
  T* Get(const char* name) {
    return Child<T>(budget, name);
  }
  QLineEdit* Box(const char* name) { return Get<QLineEdit>(name); }

  // Clicks a command button. When the command opened a dialog or hid the screen, the
  // screen is active again afterwards, as a window manager would make it.
  void Command(const char* name) {
    Click(Button(name));
    Reactivate();
  }
  void Reactivate() {
    if (!budget->isVisible() || QApplication::activeWindow() == budget) return;
    budget->activateWindow();
    // Hidden and shown again within one handler, the screen keeps the platform's focus
    // without a window manager, so no activation arrives; tell the application directly.
    if (budget->windowHandle() && QGuiApplication::focusWindow() == budget->windowHandle())
      QApplication::setActiveWindow(budget);
    WaitActive(budget);
  }
  QPushButton* Button(const char* name) { return Get<QPushButton>(name); }
  QString Text(const char* name) {
    if (auto* label = budget->findChild<QLabel*>(name)) return label->text();
    return Box(name)->text();
  }
  ui::GridControl* Grid(Side side) {
    return Get<ui::GridControl>(side == Side::Income ? "BGrid1" : "BGrid2");
  }

  // Enters a record the keyboard way: a click into the description box, then the three
  // texts with Enter after each, and Enter on the Add button that the last Enter reached.
  void AddByKeys(Side side, const QString& description, const QString& amount,
                 const QString& payments) {
    const bool income = side == Side::Income;
    Click(Box(income ? "InIncDesc" : "InExpDesc"));
    Type(description);
    Press(Qt::Key_Return);
    Type(amount);
    Press(Qt::Key_Return);
    Type(payments);
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
  }

  // Chooses a list item with the mouse: opens the list and clicks the item.
  void Choose(const char* list_name, const QString& item) {
    auto* list = Get<QComboBox>(list_name);
    Click(list);
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitForWindowExposed(view->window())) qWarning("the list did not open");
    const int row = list->findText(item);
    if (row < 0) qFatal("no item %s", qPrintable(item));
    const QPoint centre = view->visualRect(view->model()->index(row, 0)).center();
    // The pointer rests on the item (which makes it current), and the list takes no release
    // within a double-click time of opening, so that the opening click cannot choose.
    QTest::mouseMove(view->viewport(), centre);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTRY_VERIFY(!view->window()->isVisible());
  }

  // Grid rows 1..count as "No.|Description|Amount" texts.
  QStringList Rows(Side side) {
    ui::GridControl* grid = Grid(side);
    QStringList rows;
    for (int r = 1; r < grid->Rows(); ++r) {
      const QString row =
          grid->TextAt(r, 0) + "|" + grid->TextAt(r, 1) + "|" + grid->TextAt(r, 2);
      if (row == "||") continue;
      rows << row;
    }
    return rows;
  }

  int Messages() const { return static_cast<int>(fakes.messages.calls.size()); }
  const ui::testing::MessageCall& LastMessage() const { return fakes.messages.calls.back(); }
};

}  // namespace plenvora::budget::testing
