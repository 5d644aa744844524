// The yardstick for the desktop program's start-up (startup_time.sh): an empty Qt Widgets
// window of the main menu's size, shown as soon as the application exists.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(640, 480);
  window.show();
  return QApplication::exec();
}
