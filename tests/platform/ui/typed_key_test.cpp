// Every kind of box (input box, the edit area of an editable list, a list that refuses
// typing, the quick-help text) hands its handler the same KeyPress characters for the same
// keys: one table of keys, driven through each kind.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/drop_down_list.h"
#include "platform/ui/help_text_box.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/typed_key.h"

using namespace plenvora;
using namespace plenvora::ui;

namespace {

// What the handlers of one box were given.
struct Reached {
  std::vector<int> key_press;
  std::vector<int> key_down;
};

// An input box's handlers note what they are given and type nothing.
void Record(ProtocolBox* box, Reached& reached) {
  box->OnKeyPress([&reached](int key) {
    reached.key_press.push_back(key);
    return 0;
  });
  box->OnKeyDown([&reached](int code) { reached.key_down.push_back(code); });
}

// One kind of box in a shown window, with a button after it for Tab to move to.
struct WidgetKind {
  const char* name;
  std::function<QWidget*(QWidget* window, Reached& reached)> make;
  bool has_key_down;  // the input boxes tell their KeyDown handler of Delete
};

const std::vector<WidgetKind>& Kinds() {
  static const std::vector<WidgetKind> kinds = {
      {"input box",
       [](QWidget* window, Reached& reached) -> QWidget* {
         auto* box = new ProtocolBox(window);
         Record(box, reached);
         return box;
       },
       true},
      {"editable list",
       [](QWidget* window, Reached& reached) -> QWidget* {
         auto* list = new DropDownList(window);
         list->SetItems({"10", "20"});
         Record(list->MakeEditable(), reached);
         return list;
       },
       true},
      {"list refusing typing",
       [](QWidget* window, Reached& reached) -> QWidget* {
         auto* list = new DropDownList(window);
         list->SetItems({"Monthly", "Weekly"});
         list->OnKeyPress([&reached](int key) { reached.key_press.push_back(key); });
         return list;
       },
       false},
      {"help text",
       [](QWidget* window, Reached& reached) -> QWidget* {
         auto* help = new HelpTextBox(window);
         help->setPlainText("Line one\nLine two");
         help->OnKeyPress([&reached](int key) { reached.key_press.push_back(key); });
         return help;
       },
       false},
  };
  return kinds;
}

struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;              // as the X server gives it with the key
  std::optional<int> typed;  // what KeyPress is given; none: KeyPress is not run
};

const QString kNone;

// The keys, with the text X11 gives them (Ctrl+letters come as control characters).
const std::vector<KeyCase>& Keys() {
  static const std::vector<KeyCase> keys = {
      {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 13},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
      {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, "\r", 13},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
      {"Shift+Backspace", Qt::Key_Backspace, Qt::ShiftModifier, "\b", 8},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", std::nullopt},
      {"digit", Qt::Key_7, Qt::NoModifier, "7", '7'},
      {"letter", Qt::Key_A, Qt::NoModifier, "a", 'a'},
      {"capital", Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
      {"point on the keypad", Qt::Key_Period, Qt::KeypadModifier, ".", '.'},
      {"space", Qt::Key_Space, Qt::NoModifier, " ", ' '},
      {"double quote", Qt::Key_QuoteDbl, Qt::ShiftModifier, "\"", '"'},
      {"accented letter", Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\u00e9"), 0xe9},
      {"emoji", Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\U0001F600"), 0x1F600},
      {"control character without a key", Qt::Key_unknown, Qt::NoModifier, "\x07",
       std::nullopt},
      {"Alt+letter", Qt::Key_A, Qt::AltModifier, "a", std::nullopt},
      {"Alt+Enter", Qt::Key_Return, Qt::AltModifier, "\r", std::nullopt},
      {"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, "\b", std::nullopt},
      {"Alt+Escape", Qt::Key_Escape, Qt::AltModifier, "\x1b", std::nullopt},
      {"Ctrl+letter", Qt::Key_B, Qt::ControlModifier, "\x02", std::nullopt},
      {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, "\r", std::nullopt},
      {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, "\b", std::nullopt},
      {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, "\x7f", std::nullopt},
      {"Meta+letter", Qt::Key_A, Qt::MetaModifier, "a", std::nullopt},
      {"function key", Qt::Key_F5, Qt::NoModifier, kNone, std::nullopt},
      {"arrow", Qt::Key_Left, Qt::NoModifier, kNone, std::nullopt},
      {"Home", Qt::Key_Home, Qt::NoModifier, kNone, std::nullopt},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", std::nullopt},
  };
  return keys;
}

}  // namespace

class TypedKeyTest : public QObject {
  Q_OBJECT

 private slots:
  void TheTranslationItself() {
    for (const KeyCase& c : Keys()) {
      const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
      const int typed = TypedKey(&event);
      QVERIFY2(typed == c.typed.value_or(0), c.name);
    }
  }

  void EveryBoxKindGivesItsHandlerTheSameKeys() {
    for (const WidgetKind& kind : Kinds()) {
      for (const KeyCase& c : Keys()) {
        const QByteArray where = QByteArray(kind.name) + ", " + c.name;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        Reached reached;
        QWidget* box = kind.make(&window, reached);
        auto* next = new QPushButton("&Next", &window);
        layout->addWidget(box);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::OtherFocusReason);
        QVERIFY2(box->hasFocus(), where.constData());

        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);

        const std::vector<int> expected =
            c.typed ? std::vector<int>{*c.typed} : std::vector<int>{};
        QVERIFY2(reached.key_press == expected, where.constData());
        const bool delete_key = c.key == Qt::Key_Delete && c.modifiers == Qt::NoModifier;
        const std::vector<int> expected_down =
            kind.has_key_down && delete_key ? std::vector<int>{46} : std::vector<int>{};
        QVERIFY2(reached.key_down == expected_down, where.constData());
        // Only Tab moves the focus; no key reaches the button.
        QVERIFY2(next->hasFocus() == (c.key == Qt::Key_Tab), where.constData());
      }
    }
  }

  void TheHelpTextStaysAsItWas() {
    QWidget window;
    auto* help = new HelpTextBox(&window);
    help->setPlainText("Line one");
    window.show();
    help->setFocus();
    for (const KeyCase& c : Keys()) {
      QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
      QApplication::sendEvent(help, &press);
    }
    QCOMPARE(help->toPlainText(), QString("Line one"));
  }
};

QTEST_MAIN(TypedKeyTest)
#include "typed_key_test.moc"
