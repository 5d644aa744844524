#include "support/ui/drivers.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>

namespace plenvora::ui::testing {

void Paste(const QString& text, QWidget* box) {
  QWidget* target = box ? box : QApplication::focusWidget();
  if (!target) qFatal("nothing has the focus");
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
}

QString Pad(int blanks, const char* text) {
  return QString(blanks, QLatin1Char(' ')) + QString::fromUtf8(text);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  file.write(bytes);
}

}  // namespace plenvora::ui::testing
