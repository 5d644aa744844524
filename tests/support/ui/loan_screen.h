#pragma once
// The loan planner as the menu opens it, with recording fakes, for the screen tests that
// drive it with real key and mouse events. Keys go where the keyboard focus is, as a
// user's keys do; dialogs run inside the test's own script.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loan/amortization.h"
#include "loan/ui/mortgage_calc.h"
#include "platform/ui/drop_down_list.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/shared_state.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"

namespace plenvora::loan::testing {

using plenvora::ui::testing::Paste;

inline QWidget* Focused() { return QApplication::focusWidget(); }
inline QString FocusName() { return Focused() ? Focused()->objectName() : QString("<none>"); }

// Waits until `window` has the keyboard (QTest::qWaitForWindowActive also accepts a dialog
// whose parent is the active window).
inline void WaitActive(QWidget* window) {
  window->activateWindow();
  if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
    qWarning("%s did not become the active window", qPrintable(window->objectName()));
}

inline void Type(const QString& text) {
  for (QChar c : text) {
    QWidget* target = Focused();
    if (!target) qFatal("nothing has the focus");
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), {});
  }
}
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* target = Focused();
  if (!target) qFatal("nothing has the focus");
  QTest::keyClick(target, key, modifiers);
}
// Alt and the underlined letter: the button shows itself pressed and clicks a moment later.
inline void AccessKey(Qt::Key key) {
  Press(key, Qt::AltModifier);
  QTest::qWait(300);
}

// The loan planner as the menu opens it, with the fakes, a stand-in menu and the first
// payment date fixed.
class LoanScreen {
 public:
  explicit LoanScreen(std::int16_t kind, std::string first_pay_date = "3/15/2024")
      : host(state, fakes.services) {
    state.CurrencySymbol = "$";
    state.FirstPayDate = std::move(first_pay_date);
    state.LoanKind = kind;
    menu.setObjectName("Menu");
    host.SetMenu(&menu);
    fakes.services.run_dialog = [this](QDialog& dialog) { RunDialog(dialog); };
    host.Register(ui::Planner::Loan, [this](ui::ScreenHost& h) {
      return std::make_unique<MortgageCalc>(h.state(), h.services(), h);
    });
    host.OpenPlanner(ui::Planner::Loan);
    window = static_cast<MortgageCalc*>(host.current_planner());
    WaitActive(window);
  }
  ~LoanScreen() { delete window.data(); }

  template <typename T = QWidget>
  T* Control(const char* name) {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (!child) qFatal("no control %s", name);
    return child;
  }
  ui::DropDownList* List(const char* name) { return Control<ui::DropDownList>(name); }
  QString BoxText(const char* name) {
    if (auto* list = window->findChild<ui::DropDownList*>(QString::fromLatin1(name)))
      return list->currentText();
    return Control<QLineEdit>(name)->text();
  }
  QString Label(const char* name) { return Control<QLabel>(name)->text(); }
  ui::GridControl* Grid() { return Control<ui::GridControl>("MGrid"); }

  // A mouse click, which moves the focus first as on the desktop.
  void Click(const char* name) { QTest::mouseClick(Control(name), Qt::LeftButton); }
  // Clicks into the box; a list without an edit area opens on the click, and Escape closes it
  // again with the focus left on it.
  void Focus(const char* name) {
    QTest::mouseClick(Control(name), Qt::LeftButton, {}, QPoint(8, Control(name)->height() / 2));
    if (auto* list = qobject_cast<ui::DropDownList*>(Control(name)); list && !list->isEditable()) {
      QAbstractItemView* view = list->view();
      if (!QTest::qWaitFor([view] { return view->isVisible(); })) qFatal("list %s did not open", name);
      QTest::keyClick(view, Qt::Key_Escape);
      if (!QTest::qWaitFor([view] { return !view->isVisible(); })) qFatal("list %s stayed open", name);
    }
    if (Focused() != Control(name) && Focused()->focusProxy() != Control(name))
      qWarning("the click did not give %s the focus", name);
  }

  // Opens the list with the mouse and clicks the item, as a user picks a preset.
  void Choose(const char* name, const QString& item) {
    ui::DropDownList* list = List(name);
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 6, list->height() / 2));
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); })) qFatal("list %s did not open", name);
    // The list ignores a release that comes as quickly as the click that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const int index = list->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) qFatal("no item '%s' in %s", qPrintable(item), name);
    const QModelIndex model_index = view->model()->index(index, list->modelColumn());
    view->scrollTo(model_index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model_index).center());
    if (!QTest::qWaitFor([view] { return !view->isVisible(); })) qFatal("list %s stayed open", name);
  }

  // Types into the box after clicking into it, then Tab leaves it.
  void Enter(const char* name, const QString& text) {
    Focus(name);
    Type(text);
    Press(Qt::Key_Tab);
  }

  void Calculate() { Click("MCalc"); }

  QString Cell(int row, int col) { return Grid()->TextAt(row, col); }
  QStringList Row(int row) {
    QStringList cells;
    for (int col = 0; col < Grid()->Cols(); ++col) cells << Cell(row, col);
    return cells;
  }
  QStringList Labels() {
    return {Label("InDays"),    Label("PeriodicR"),   Label("NumPmtsYear"), Label("EndMortYear"),
            Label("InMonthPI"), Label("AllPayments"), Label("TotSavd")};
  }

  // What the next dialog does once it is shown; it is closed afterwards if still open.
  std::function<void(QDialog&)> dialog_script;
  std::vector<QString> dialogs;  // object names of the dialogs shown, in order
  bool dialog_left_open = false;

  ui::testing::FakeServices fakes;
  SharedState state;
  ui::ScreenHost host;
  QWidget menu;
  QPointer<MortgageCalc> window;

 private:
  void RunDialog(QDialog& dialog) {
    dialogs.push_back(dialog.objectName());
    dialog.show();
    WaitActive(&dialog);
    auto script = std::move(dialog_script);
    dialog_script = nullptr;
    if (script) script(dialog);
    if (dialog.isVisible()) {
      dialog_left_open = true;
      dialog.done(0);
    }
    WaitActive(window);
  }
};

template <typename T = QWidget>
T* In(QWidget& dialog, const char* name) {
  T* child = dialog.findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no control %s in %s", name, qPrintable(dialog.objectName()));
  return child;
}

}  // namespace plenvora::loan::testing
