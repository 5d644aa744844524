#pragma once
// The drop-down lists of the planners, in their two forms:
//
//  - editable (the loan and savings boxes with presets): the edit area is a ProtocolBox,
//    bound to the input-box protocol like any other box; choosing an item from the list
//    is the box's Click;
//  - not editable (Comperiod, FreqPmt, FreqPeriod, SortBy): the list takes no typing.
//    Every typed character (platform/ui/typed_key.h) goes to the KeyPress handler instead of
//    picking an item (Space too, which would open the list); the list's own keys still work: the arrows, Page Up/Down, Home and End
//    choose, F4 and Alt+Up/Down open the list.
//
// A choice by mouse or key runs the ListChoice handler (the control's Click), also when
// the item chosen is the one already shown. Setting the item from the program does not,
// and neither does leaving an editable list whose typed text equals an item (QComboBox
// would report that as a choice; typing "30" is not choosing "30").
// The mouse wheel does not change the item: a list scrolled past by accident would
// silently change an input.

#include <QComboBox>
#include <QStringList>
#include <functional>

namespace plenvora::ui {

class ProtocolBox;

class DropDownList : public QComboBox {
  Q_OBJECT
 public:
  explicit DropDownList(QWidget* parent = nullptr);

  // Makes the list editable with a ProtocolBox as its edit area (owned by the list) and
  // returns it. The typed text never becomes a list item.
  ProtocolBox* MakeEditable();
  ProtocolBox* edit_box() const { return edit_box_; }

  void OnKeyPress(std::function<void(int key)> handler) { key_press_ = std::move(handler); }
  void OnListChoice(std::function<void(int index)> handler) { choice_ = std::move(handler); }

  // The items, in order; the shown text stays as it was (for an editable list) or becomes
  // the first item.
  void SetItems(const QStringList& items);
  // The text in the edit area of an editable list, or the item shown.
  void SetShownText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  ProtocolBox* edit_box_ = nullptr;
  std::function<void(int)> key_press_;
  std::function<void(int)> choice_;
  bool leaving_ = false;
};

}  // namespace plenvora::ui
