/*
 * Runs one open or save dialog while a short-lived host window is on screen, then writes the
 * outcome into the shared ViewMode and the caller's BudgetFileNames.
 */
#include "budget/ui/file_dir.h"

#include <QFileInfo>

#include "budget/budget_file.h"

namespace plenvora::budget {

FileDir::FileDir(QWidget* parent)
    : ui::FixedDialog(QStringLiteral("Directories - Folders"), 1560, 2055, 2295, 600, parent) {
  setObjectName(QStringLiteral("FileDir"));
}

void FileDir::RunDialogStep(SharedState& state, ui::FileDialogs& files, BudgetFileNames& names,
                            QWidget* parent) {
  FileDir host(parent);
  host.show();

  ui::FileDialogRequest request;
  request.filter = kBudgetFileFilter;
  request.preset_name = names.BudgetFileName;
  request.folder = names.folder;
  // ViewMode 2 alone selects saving; other values open.
  const std::optional<std::string> path =
      state.ViewMode == 2 ? files.SaveFile(request) : files.OpenFile(request);

  // An empty path counts as a cancel too. The folder is left alone, so the next dialog starts in
  // the same place.
  if (!path || path->empty()) {
    state.ViewMode = 6;
    names.BudgetFilePath.clear();
  } else {
    names.BudgetFilePath = *path;
    const QFileInfo chosen(QString::fromStdString(*path));
    names.BudgetFileName = chosen.isFile() ? BareFileName(*path) : std::string();
    names.folder = chosen.absolutePath().toStdString();
  }
  host.close();
}

}  // namespace plenvora::budget
