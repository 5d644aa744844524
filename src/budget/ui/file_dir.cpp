#include "budget/ui/file_dir.h"

#include <filesystem>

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
  const std::optional<std::string> path =
      state.ViewMode == 2 ? files.SaveFile(request) : files.OpenFile(request);

  if (!path || path->empty()) {
    state.ViewMode = 6;
    names.BudgetFilePath.clear();
  } else {
    TakeChosenPath(names, *path);
  }
  host.close();
}

void FileDir::TakeChosenPath(BudgetFileNames& names, const std::string& path) {
  names.BudgetFilePath = path;
  std::error_code ignored;
  names.BudgetFileName = std::filesystem::is_regular_file(path, ignored) ? BareFileName(path)
                                                                        : std::string();
  names.folder = std::filesystem::absolute(path, ignored).parent_path().string();
}

}  // namespace plenvora::budget
