#pragma once
// A window's controls as data: one row per control, as the window tables list them, built
// by one builder. A screen declares its table, builds it once, then finds the controls by
// name to wire its handlers.
//
// The access key is the "&" in the caption. Rows are built in table order, which is also
// the order the focus takes unless the screen sets a tab order of its own. A row's place is
// relative to the control named in `in` (a frame built by an earlier row), else to the
// window.

#include <QString>
#include <span>
#include <string_view>
#include <unordered_map>

class QWidget;

namespace plenvora::ui {

enum class Kind {
  kLabel,         // bordered label on its colour (captions, results, panels)
  kButton,        // CommandButton
  kBox,           // ProtocolBox, yellow
  kEditableList,  // DropDownList with a ProtocolBox as its edit area, yellow
  kList,          // DropDownList that refuses typing, yellow
  kOption,        // radio button on its colour
  kHelpText,      // HelpTextBox, hidden until shown
  kGrid,          // GridControl
  kFrame,         // group box with the caption as its title, holding the rows `in` it
};

enum class Colour { kOwn, kInputBox, kCaption, kResultGreen, kResultWhite, kGrey };

// The window's own, "MS Sans Serif" 8.25, 9.75 and 12 point bold, "MS Serif" 24 point bold.
enum class Font { kWindow, kSmallBold, kMediumBold, kLargeBold, kTitle };

// Label text placement; the rest of the kinds ignore it.
enum class Align { kLeft, kTopLeft, kTopLeftWrapped, kTopCentre, kCentre, kCentreWrapped, kRight };

struct Control {
  const char* name;
  Kind kind;
  const char* caption;
  int left, top, width, height;  // twips
  Colour colour = Colour::kOwn;
  Font font = Font::kWindow;
  Align align = Align::kLeft;
  const char* in = nullptr;
};

// The controls a table built, by name.
class Controls {
 public:
  template <class Widget>
  Widget* Get(std::string_view name) const {
    return static_cast<Widget*>(Find(name));
  }

 private:
  friend Controls Build(QWidget* window, std::span<const Control> table);
  QWidget* Find(std::string_view name) const;
  std::unordered_map<std::string_view, QWidget*> by_name_;
};

Controls Build(QWidget* window, std::span<const Control> table);

}  // namespace plenvora::ui
