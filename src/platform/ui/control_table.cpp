/*
 * Turns a table of rows into live Qt widgets in a single pass: each row's widget is made for its
 * kind, named, given its font, placed and recorded by name. The record fills as the pass goes, so
 * a row can sit only in a control built before it. The widgets belong to their Qt parents; the
 * record holds plain pointers, good only while those widgets live.
 */
#include "platform/ui/control_table.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <stdexcept>
#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/drop_down_list.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/help_text_box.h"
#include "platform/ui/look.h"
#include "platform/ui/protocol_box.h"

namespace plenvora::ui {
namespace {

// Null for kOwn: the caller must substitute a colour or leave the widget's own alone.
const QColor* ColourOf(Colour c) {
  switch (c) {
    case Colour::kInputBox: return &colour::kInputBox;
    case Colour::kCaption: return &colour::kCaption;
    case Colour::kResultGreen: return &colour::kResultGreen;
    case Colour::kResultWhite: return &colour::kResultWhite;
    case Colour::kGrey: return &colour::kGrey;
    case Colour::kOwn: break;
  }
  return nullptr;
}

void SetFont(QWidget* widget, Font font) {
  switch (font) {
    case Font::kSmallBold: widget->setFont(SmallBold()); break;
    case Font::kMediumBold: widget->setFont(MediumBold()); break;
    case Font::kLargeBold: widget->setFont(SansFont(12, true)); break;
    case Font::kTitle: widget->setFont(SerifFont(24, true)); break;
    case Font::kWindow: break;
  }
}

QLabel* MakeLabel(const Control& row, const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setTextFormat(Qt::PlainText);
  // kOwn has no colour to dereference, so a label falls back to the caption colour.
  StyleBorderedLabel(label, *ColourOf(row.colour == Colour::kOwn ? Colour::kCaption : row.colour));
  switch (row.align) {
    case Align::kTopLeftWrapped:
      label->setWordWrap(true);
      [[fallthrough]];
    case Align::kTopLeft: label->setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
    case Align::kTopCentre: label->setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
    case Align::kCentreWrapped:
      label->setWordWrap(true);
      [[fallthrough]];
    case Align::kCentre: label->setAlignment(Qt::AlignCenter); break;
    case Align::kRight: label->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    case Align::kLeft: break;
  }
  return label;
}

// The lists' yellow: the closed list (Button) and its edit area or popup (Base).
void PaintList(DropDownList* list) {
  QPalette palette = list->palette();
  palette.setColor(QPalette::Button, colour::kInputBox);
  palette.setColor(QPalette::Base, colour::kInputBox);
  palette.setColor(QPalette::ButtonText, colour::kText);
  palette.setColor(QPalette::Text, colour::kText);
  list->setPalette(palette);
}

QWidget* Make(const Control& row, QWidget* parent) {
  // Each byte becomes one character, so a caption must be Latin-1: byte 0xE9 gives one e-acute,
  // while its UTF-8 form would show as two characters. A null caption counts as empty.
  const QString caption = QString::fromLatin1(row.caption ? row.caption : "");
  switch (row.kind) {
    case Kind::kLabel: return MakeLabel(row, caption, parent);
    case Kind::kButton: return new CommandButton(caption, parent);
    case Kind::kBox: {
      auto* box = new ProtocolBox(parent);
      StyleInputBox(box);
      return box;
    }
    case Kind::kEditableList: {
      auto* list = new DropDownList(parent);
      PaintList(list);
      StyleInputBox(list->MakeEditable());
      return list;
    }
    case Kind::kList: {
      auto* list = new DropDownList(parent);
      PaintList(list);
      return list;
    }
    case Kind::kOption: {
      auto* option = new QRadioButton(caption, parent);
      if (const QColor* c = ColourOf(row.colour)) SetBackground(option, *c);
      return option;
    }
    case Kind::kHelpText: {
      auto* help = new HelpTextBox(parent);
      // An explicit hide keeps the box from appearing when its window is shown.
      help->hide();
      return help;
    }
    case Kind::kGrid: return new GridControl(parent);
    case Kind::kFrame: return new QGroupBox(caption, parent);
  }
  // Reached only by a kind without a case above. Build uses the result unchecked, so a new Kind
  // needs its case here.
  return nullptr;
}

}  // namespace

// Get casts the result statically, so the type asked for must match the row's kind; only a wrong
// name is caught, by the throw.
QWidget* Controls::Find(std::string_view name) const {
  const auto found = by_name_.find(name);
  if (found == by_name_.end())
    throw std::logic_error("no control " + std::string(name) + " in the window's table");
  return found->second;
}

Controls Build(QWidget* window, std::span<const Control> table) {
  Controls controls;
  for (const Control& row : table) {
    QWidget* parent = row.in ? controls.Find(row.in) : window;
    QWidget* widget = Make(row, parent);
    widget->setObjectName(QString::fromLatin1(row.name));
    SetFont(widget, row.font);
    Place(widget, row.left, row.top, row.width, row.height);
    // The key views the row's name without copying it, so those characters must outlive the
    // Controls, as string literals do. With a duplicate name both widgets are built, but Find
    // keeps returning the first.
    controls.by_name_.emplace(row.name, widget);
  }
  return controls;
}

}  // namespace plenvora::ui
