/*
 * Builds a dated default name, asks through the save dialog where a CSV table goes, and writes the
 * bytes there, turning only a failed write into a `Failure`.
 */
#include "platform/ui/file_export.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "base/safe_file.h"

namespace plenvora::ui {

std::string DocumentsFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return QFile::encodeName(folder).toStdString();
}

std::string DatedFileName(const std::string& title, const std::string& extension) {
  std::string name = title.empty() ? std::string("Plenvora") : title;
  // The cast matters where `char` is signed: bytes of a UTF-8 letter such as "é" would be
  // negative, so below 0x20, and become dashes. "Loan A/B" gives "Loan A-B", then a blank, the
  // date and the extension.
  for (char& c : name)
    if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '-';
  return name + " " + QDate::currentDate().toString(Qt::ISODate).toStdString() + "." +
         extension;
}

std::optional<Failure> SaveCsvFile(FileDialogs& files, const std::string& title,
                                   std::string_view csv) {
  FileDialogRequest request;
  request.title = "Save the table as a CSV file";
  request.filter = "CSV file (*.csv)|*.csv";
  request.preset_name = DatedFileName(title, "csv");
  request.folder = DocumentsFolder();
  const std::optional<std::string> path = files.SaveFile(request);
  if (!path) return std::nullopt;
  if (const auto why = WriteFileSafely(*path, csv, NonRegularTarget::kRefuse))
    return WithReason({" The table could not be saved as " + *path + ".", "Saving Error"}, *why);
  return std::nullopt;
}

}  // namespace plenvora::ui
