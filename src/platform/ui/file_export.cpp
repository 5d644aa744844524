#include "platform/ui/file_export.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace plenvora::ui {

std::string DocumentsFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return QFile::encodeName(folder).toStdString();
}

std::string DatedFileName(const std::string& title, const std::string& extension) {
  std::string name = title.empty() ? std::string("Plenvora") : title;
  for (char& c : name)
    if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '-';
  return name + " " + QDate::currentDate().toString(Qt::ISODate).toStdString() + "." +
         extension;
}

}  // namespace plenvora::ui
