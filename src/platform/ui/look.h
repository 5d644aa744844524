#pragma once
// The program's look: twips geometry, the fonts with their fallbacks, the colours.
//
// Places and sizes are given in twips (1/1440 inch) as the window tables state them; one
// logical pixel is 15 twips (96 dpi) and Qt scales logical pixels on high-dpi screens.
// Font sizes are turned into pixel sizes at the same 96 dpi, so that text keeps its
// proportion to the twips geometry whatever dpi the X server reports.

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;
class QLabel;
class QLineEdit;
class QFrame;

namespace plenvora::ui {

inline constexpr int kTwipsPerPixel = 15;

// Twips to logical pixels, rounded to the nearest pixel (half away from zero).
constexpr int Twips(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                    : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// Places a widget at (left, top) with the size (width x height), all in twips, relative to
// its parent (or to the screen for a window).
void Place(QWidget* widget, int left, int top, int width, int height);
void Move(QWidget* widget, int left, int top);

// "MS Sans Serif" (falls back to Liberation Sans, then DejaVu Sans), "MS Serif" (Liberation
// Serif, DejaVu Serif) and "Courier New" (Liberation Mono, DejaVu Sans Mono).
// `points` as the tables give it (8.25, 9.75, 24).
QFont SansFont(double points, bool bold);
QFont SerifFont(double points, bool bold);
QFont CourierFont(double points, bool bold);
inline QFont SmallBold() { return SansFont(8.25, true); }   // "MS Sans Serif" 8.25 bold
inline QFont MediumBold() { return SansFont(9.75, true); }  // "MS Sans Serif" 9.75 bold

// The colours the windows use.
namespace colour {
inline const QColor kInputBox{255, 255, 0};     // yellow input boxes
inline const QColor kCaption{0, 255, 255};      // cyan caption labels and panels
inline const QColor kResultGreen{0, 255, 0};    // green result labels
inline const QColor kResultWhite{255, 255, 255};
inline const QColor kScreenBlue{0, 0, 128};     // blue screen backgrounds
inline const QColor kGrey{192, 192, 192};       // grey windows and panels
inline const QColor kTitleRed{255, 0, 0};
inline const QColor kText{0, 0, 0};
}  // namespace colour

// The palette every window of the program takes whatever the desktop's theme: the colours
// the windows give their controls are set on top of it, and everything they leave open
// (button faces and their text, frames, option buttons, the grid, the manual's page, the
// selection) has one fixed pair from here: the light palette of the Fusion style the program
// uses, as Qt has it without a desktop theme. Every role of every colour group is set, so
// that nothing is resolved against the application's palette, which a dark theme makes dark.
const QPalette& LookPalette();
// Gives a window (the frame, a screen, a dialog, a message box, the manual's window) the
// program's palette; its controls inherit it.
void ApplyLook(QWidget* window);

// Fills a widget's background with one colour (its children keep their own).
void SetBackground(QWidget* widget, const QColor& colour);
// A yellow input box; `max_length` characters at most (0: no limit).
void StyleInputBox(QLineEdit* box, int max_length = 0);
// A label with a single black border on a solid background (the cyan caption labels, the
// green and white result labels, the grey panels).
void StyleBorderedLabel(QLabel* label, const QColor& background);

}  // namespace plenvora::ui
