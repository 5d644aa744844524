/*
 * Turns twips and point sizes into pixels and gives widgets their fonts and colours. Windows take
 * one fixed palette, built on first use and shared from then on. The styling helpers copy a
 * widget's current palette, change only the roles they need and set it back, so the other colours
 * stay as they were.
 */
#include "platform/ui/look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <cmath>

namespace plenvora::ui {
namespace {

// Qt takes the first family in the list that is installed, so the order of the names is the order
// of fallback. The style hint the callers add counts when none is found.
QFont MakeFont(const QStringList& families, double points, bool bold) {
  QFont font;
  font.setFamilies(families);
  // Points at 96 dpi: 8.25 pt -> 11 px, 9.75 pt -> 13 px, 24 pt -> 32 px.
  font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
  font.setBold(bold);
  return font;
}

}  // namespace

// Each value is rounded by itself, so an edge can differ by a pixel from the sum in twips: left
// 100 and width 100 give 7 + 7 = 14 pixels, while 200 twips give 13.
void Place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
}

void Move(QWidget* widget, int left, int top) { widget->move(Twips(left), Twips(top)); }

QFont SansFont(double points, bool bold) {
  QFont font = MakeFont({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}, points, bold);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont SerifFont(double points, bool bold) {
  QFont font = MakeFont({"MS Serif", "Liberation Serif", "DejaVu Serif"}, points, bold);
  font.setStyleHint(QFont::Serif);
  return font;
}

QFont CourierFont(double points, bool bold) {
  QFont font = MakeFont({"Courier New", "Liberation Mono", "DejaVu Sans Mono"}, points, bold);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

const QPalette& LookPalette() {
  static const QPalette palette = [] {
    // The light palette of the Fusion style as Qt builds it when no desktop theme gives one
    // (a desktop theme changes even what the style calls its standard palette).
    const QColor window(239, 239, 239);
    // For a grey these calls only scale the brightness: 239 * 1.5 passes 255 and ends as white,
    // 239 / 1.3 is about 184, 239 / 1.5 about 159, and shadow, taken from dark, about 118.
    const QColor light = window.lighter(150);
    const QColor mid = window.darker(130);
    const QColor dark = window.darker(150);
    const QColor shadow = dark.darker(135);
    const QColor disabled_text(190, 190, 190);
    QColor placeholder = Qt::black;
    placeholder.setAlpha(128);
    QPalette look(Qt::black, window, light, dark, mid, Qt::black, Qt::white);
    // setBrush without a group writes all groups, so the Disabled colours must come after these
    // lines; otherwise the disabled Shadow would be overwritten.
    look.setBrush(QPalette::Midlight, mid.lighter(110));
    look.setBrush(QPalette::Button, window);
    look.setBrush(QPalette::Shadow, shadow);
    look.setBrush(QPalette::HighlightedText, Qt::white);
    look.setBrush(QPalette::Disabled, QPalette::Text, disabled_text);
    look.setBrush(QPalette::Disabled, QPalette::WindowText, disabled_text);
    look.setBrush(QPalette::Disabled, QPalette::ButtonText, disabled_text);
    look.setBrush(QPalette::Disabled, QPalette::Base, window);
    look.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    look.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    look.setBrush(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
    look.setBrush(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
    look.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 141, 126));
    look.setBrush(QPalette::PlaceholderText, placeholder);
    // Each role set explicitly, so that it counts as the window's own.
    QPalette own;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
      for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role == QPalette::NoRole) continue;
        const auto g = static_cast<QPalette::ColorGroup>(group);
        const auto r = static_cast<QPalette::ColorRole>(role);
        own.setBrush(g, r, look.brush(g, r));
      }
    }
    return own;
  }();
  return palette;
}

void ApplyLook(QWidget* window) { window->setPalette(LookPalette()); }

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  // A plain child widget does not paint its own background, so without this the colour would not
  // show.
  widget->setAutoFillBackground(true);
}

// With max_length 0 the box keeps Qt's own limit of 32767 characters. A lower limit also cuts text
// already in the box.
void StyleInputBox(QLineEdit* box, int max_length) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, colour::kInputBox);
  palette.setColor(QPalette::Text, colour::kText);
  box->setPalette(palette);
  if (max_length > 0) box->setMaxLength(max_length);
}

void StyleBorderedLabel(QLabel* label, const QColor& background) {
  // A Plain frame is drawn in the WindowText colour, so the border and the text share
  // colour::kText.
  label->setFrameShape(QFrame::Box);
  label->setFrameShadow(QFrame::Plain);
  label->setLineWidth(1);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, colour::kText);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

}  // namespace plenvora::ui
