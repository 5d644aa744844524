/*
 * Converts twips and points to pixels and applies the shared colours to widgets. The three font
 * functions share MakeFont and add a style hint. The styling functions change a copy of the
 * widget's palette and set it back, so its other colours stay.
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

QFont MakeFont(const QStringList& families, double points, bool bold) {
  QFont font;
  font.setFamilies(families);
  // Points at 96 dpi: 8.25 pt -> 11 px, 9.75 pt -> 13 px, 24 pt -> 32 px.
  font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
  font.setBold(bold);
  return font;
}

}  // namespace

void Place(QWidget* widget, int left, int top, int width, int height) {
  // Each value is rounded separately: left 100 and width 100 give 7 + 7 = 14 pixels, though 200
  // twips alone give 13.
  widget->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
}

void Move(QWidget* widget, int left, int top) { widget->move(Twips(left), Twips(top)); }

QFont SansFont(double points, bool bold) {
  QFont font = MakeFont({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}, points, bold);
  // The hint matters only when none of the listed families is installed.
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

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  // Without this a child widget would not paint its Window colour.
  widget->setAutoFillBackground(true);
}

void StyleInputBox(QLineEdit* box, int max_length) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, colour::kInputBox);
  palette.setColor(QPalette::Text, colour::kText);
  box->setPalette(palette);
  // Zero or less leaves QLineEdit's own limit of 32767 characters.
  if (max_length > 0) box->setMaxLength(max_length);
}

void StyleBorderedLabel(QLabel* label, const QColor& background) {
  label->setFrameShape(QFrame::Box);
  label->setFrameShadow(QFrame::Plain);
  label->setLineWidth(1);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, background);
  // A Plain frame is drawn in WindowText too, so this colours the border as well as the text.
  palette.setColor(QPalette::WindowText, colour::kText);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

}  // namespace plenvora::ui
