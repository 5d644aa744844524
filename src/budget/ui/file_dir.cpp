#include "budget/ui/file_dir.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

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
  const std::optional<std::string> path =
      state.ViewMode == 2 ? files.SaveFile(request) : files.OpenFile(request);

  if (!path || path->empty()) {
    state.ViewMode = 6;
    names.BudgetFilePath.clear();
  } else {
    names.BudgetFilePath = *path;
    const QFileInfo chosen(QString::fromStdString(*path));
    names.BudgetFileName = chosen.isFile() ? BareFileName(*path) : std::string();
    names.folder = chosen.absolutePath().toStdString();
  }
  host.hide();
}

}  // namespace plenvora::budget
