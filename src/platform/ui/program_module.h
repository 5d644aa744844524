#pragma once
// The program's loadable modules (the graph screen, the printer service): found beside the
// program (a build folder) or in ../lib/plenvora (installed), opened once and kept. Each
// exports kProgramModuleVersion, the program version it was built with, which must be the
// program's: a module takes the program's own code from the program.

#include <QString>

namespace plenvora::ui {

inline constexpr const char* kProgramModuleVersion = "plenvora_module_version";

struct ProgramModule {
  void* entry = nullptr;  // the symbol `entry` of the module; null when it cannot be used
  QString error;          // why not, for the user
};

// A failed load is tried again at the next call (the file may have been put back).
ProgramModule LoadProgramModule(const char* file, const char* entry);

// Looks for the modules only in `folder` (tests).
void SetProgramModuleFolder(const QString& folder);

}  // namespace plenvora::ui
