#pragma once
// What every screen test does to a window: find a control, answer a modal dialog, paste
// into a box, read and write the files a screen opens and saves.

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>

namespace plenvora::ui::testing {

// The control `name` of `window`; a test cannot go on without it.
template <typename T>
T* Child(QWidget* window, const char* name) {
  T* child = window->findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no control %s in %s", name, qPrintable(window->objectName()));
  return child;
}

// Who gives a new dialog the keyboard: the test itself (under a bare Xvfb nobody else
// does), or the desktop and the program alone, which is what the desktop tests check.
enum class Activation { ByTest, ByDesktop };

// Runs `step` once the next modal dialog is open (waited for up to `wait_ms`) and has the
// keyboard; closes it if the step left it open, so that the test never blocks.
void WhenModalOpens(std::function<void(QDialog*)> step,
                    Activation activation = Activation::ByTest, int wait_ms = 5000);
// The page of the frame (or window) called `name` that is shown now, once it has the
// keyboard; nullptr (with a warning) when none shows within a few seconds.
QWidget* ShownPage(const char* name);
// Waits until `page` (a page of the frame, or a window of its own) is shown and has the
// keyboard: its window is the active one and the focus is inside it. A page is never the
// active window itself, so waiting for that would wait out its whole time. false (with a
// warning) when that does not come within a few seconds.
bool WaitHasKeyboard(QWidget* page);
// Clicks the menu's "Personali&ze Settings" and returns the settings window it shows.
QWidget* OpenSettings(QWidget* menu);

// Ctrl+V with `text` on the clipboard, into `box`, or where the keyboard focus is.
void Paste(const QString& text, QWidget* box = nullptr);

// `blanks` spaces, then `text` (UTF-8): a right-aligned box's text.
QString Pad(int blanks, const char* text);

// Runs the entry of `grid`'s context menu whose text starts with `text` ("Save as C&SV"), as
// choosing it in the menu does; a test cannot go on without it.
void RunMenuEntry(QWidget* grid, const QString& text);

// The whole file; "<missing>" when it cannot be read.
QByteArray ReadFile(const QString& path);
// Replaces the file with `bytes`; a test cannot go on when that fails.
void WriteFile(const QString& path, const QByteArray& bytes);

}  // namespace plenvora::ui::testing
