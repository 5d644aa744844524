#pragma once
// FileDir: the small form that hosts the open and save dialogs of the budget files. It is
// shown while the dialog runs and closed when the dialog ends. It is drawn as a page of the
// program's frame at its place (a grey panel under the caption "Directories - Folders"),
// never as a window of its own; the file dialog itself is transient for the frame.

#include <string>

#include "platform/ui/fixed_window.h"
#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"

namespace plenvora::budget {

// The file-type filter of both dialogs (Qt shows it as "Budget Database (*.bgt)").
inline constexpr const char* kBudgetFileFilter = "Budget Database (*.bgt)|*.bgt";

// What the budget screen keeps about its file between commands.
struct BudgetFileNames {
  std::string BudgetFileName;  // bare name of the file last opened or saved; "" for none
  std::string BudgetFilePath;  // the chosen full path, only while one open or save runs
  std::string folder;          // where the last chosen file lies; the next dialog opens there
};

class FileDir : public ui::ScreenWindow {
  Q_OBJECT
 public:
  // A page of the program's frame (a window of its own only where there is no frame, as in
  // screen tests that build one window alone).
  FileDir();

  // The dialog step for ViewMode 1 (the open dialog) or 2 (the save dialog): the name field
  // is preset to BudgetFileName, the filter is kBudgetFileFilter, and no extension is added
  // to a name typed without one. Afterwards BudgetFilePath is the chosen path and
  // BudgetFileName its bare name when a file of that path exists now, else "". A cancelled
  // or failed dialog sets ViewMode to 6 and empties BudgetFilePath, leaving BudgetFileName.
  static void RunDialogStep(SharedState& state, ui::FileDialogs& files, BudgetFileNames& names);
  // What the dialog step keeps of a chosen path, also for a path given otherwise (the
  // command line, a drop): the path, the bare name when a file of that path exists now, and
  // its folder for the next dialog. Paths are bytes, whatever their encoding.
  static void TakeChosenPath(BudgetFileNames& names, const std::string& path);
};

}  // namespace plenvora::budget
