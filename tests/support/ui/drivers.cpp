#include "support/ui/drivers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace plenvora::ui::testing {

void WhenModalOpens(std::function<void(QDialog*)> step, Activation activation, int wait_ms) {
  // Looked for from the event loop rather than waited for here: a dialog opened by an event
  // still to come (a close request from the desktop) runs its own loop, and the step must
  // run inside it.
  auto* poll = new QTimer;
  auto* waited = new QElapsedTimer;
  waited->start();
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, waited, step, activation, wait_ms] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal && waited->elapsed() < wait_ms) return;
    poll->stop();
    poll->deleteLater();
    delete waited;
    if (!modal) {
      qWarning("no modal window opened");
      return;
    }
    // A window manager would make the new dialog active; under Xvfb there is none.
    // activateWindow() would not ask for a dialog while the frame it belongs to is active.
    if (activation == Activation::ByTest) modal->windowHandle()->requestActivate();
    if (!QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }))
      qWarning("%s did not get the keyboard", qPrintable(modal->objectName()));
    step(modal);
    if (QApplication::activeModalWidget() == modal) {
      qWarning("%s was left open", qPrintable(modal->objectName()));
      modal->done(0);
    }
  });
  poll->start();
}

QWidget* ShownPage(const char* name) {
  QWidget* page = nullptr;
  const auto shown = [&page, name] {
    page = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == QLatin1String(name) && widget->isVisible()) page = widget;
    return page != nullptr;
  };
  if (!QTest::qWaitFor(shown, 5000)) {
    qWarning("%s is not shown", name);
    return nullptr;
  }
  WaitHasKeyboard(page);
  return page;
}

bool WaitHasKeyboard(QWidget* page) {
  if (QTest::qWaitFor([page] {
        QWidget* focus = QApplication::focusWidget();
        return page->isVisible() && QApplication::activeWindow() == page->window() && focus &&
               (focus == page || page->isAncestorOf(focus));
      }))
    return true;
  qWarning("%s does not have the keyboard", qPrintable(page->objectName()));
  return false;
}

QWidget* OpenSettings(QWidget* menu) {
  QTest::mouseClick(Child<QPushButton>(menu, "PTrFnt"), Qt::LeftButton);
  QWidget* page = ShownPage("ChangeFnt");
  if (!page) qFatal("the settings window did not open");
  return page;
}

void Paste(const QString& text, QWidget* box) {
  QWidget* target = box ? box : QApplication::focusWidget();
  if (!target) qFatal("nothing has the focus");
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
}

QString Pad(int blanks, const char* text) {
  return QString(blanks, QLatin1Char(' ')) + QString::fromUtf8(text);
}

void RunMenuEntry(QWidget* grid, const QString& text) {
  for (QAction* action : grid->actions()) {
    if (action->text().startsWith(text) && action->isEnabled()) {
      action->trigger();
      return;
    }
  }
  qFatal("no menu entry %s in %s", qPrintable(text), qPrintable(grid->objectName()));
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // An empty file gives empty bytes, so this marker tells the two cases apart.
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  file.write(bytes);
}

}  // namespace plenvora::ui::testing
