/*
 * Runs the file dialog for a budget file and records the answer in the caller's BudgetFileNames.
 * RunDialogStep seeds the request from the names kept earlier and hands a chosen path to
 * TakeChosenPath, which can also be called without a dialog. The caller sets ViewMode beforehand
 * and can tell a cancel afterwards by its value 6.
 */
#include "budget/ui/file_dir.h"

#include <QLabel>
#include <QVBoxLayout>
#include <filesystem>

#include "budget/budget_file.h"
#include "platform/ui/look.h"

namespace plenvora::budget {

FileDir::FileDir() : ui::ScreenWindow(QStringLiteral("Directories - Folders")) {
  setObjectName(QStringLiteral("FileDir"));
  SetPlace(1560, 2055, 2295, 600);
  // Inside the frame it shows what its title bar would: the caption, on a grey panel.
  auto* caption = new QLabel(windowTitle(), this);
  caption->setObjectName(QStringLiteral("FileDirCaption"));
  caption->setFont(ui::SmallBold());
  caption->setAlignment(Qt::AlignCenter);
  ui::StyleBorderedLabel(caption, ui::colour::kGrey);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(caption);
}

void FileDir::RunDialogStep(SharedState& state, ui::FileDialogs& files, BudgetFileNames& names) {
  FileDir host;
  host.show();

  ui::FileDialogRequest request;
  request.filter = kBudgetFileFilter;
  request.preset_name = names.BudgetFileName;
  request.folder = names.folder;
  // Only 2 selects the save dialog; every other ViewMode opens.
  const std::optional<std::string> path =
      state.ViewMode == 2 ? files.SaveFile(request) : files.OpenFile(request);

  if (!path || path->empty()) {
    state.ViewMode = 6;
    names.BudgetFilePath.clear();
  } else {
    TakeChosenPath(names, *path);
  }
  host.hide();
}

void FileDir::TakeChosenPath(BudgetFileNames& names, const std::string& path) {
  names.BudgetFilePath = path;
  std::error_code ignored;
  names.BudgetFileName = std::filesystem::is_regular_file(path, ignored) ? BareFileName(path)
                                                                        : std::string();
  // Making the path absolute first gives a bare "home.bgt" the current directory as its folder;
  // its own parent path would be empty.
  names.folder = std::filesystem::absolute(path, ignored).parent_path().string();
}

}  // namespace plenvora::budget
