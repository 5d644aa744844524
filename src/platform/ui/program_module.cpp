#include "platform/ui/program_module.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstring>

namespace plenvora::ui {
namespace {

QString module_folder;

}  // namespace

void SetProgramModuleFolder(const QString& folder) { module_folder = folder; }

ProgramModule LoadProgramModule(const char* file, const char* entry) {
  const QString name = QString::fromLatin1(file);
  QStringList candidates;
  if (!module_folder.isEmpty()) {
    candidates << QDir(module_folder).filePath(name);
  } else {
    const QDir program(QCoreApplication::applicationDirPath());
    candidates << program.filePath(name);
#ifdef PLENVORA_MODULE_RELDIR
    candidates << program.filePath(QStringLiteral(PLENVORA_MODULE_RELDIR "/") + name);
#endif
  }
  ProgramModule module;
  void* handle = nullptr;
  for (const QString& path : candidates) {
    // Opened once: dlopen of a loaded file only counts it again. Unloading Qt libraries
    // in a running program is not worth the risk, so nothing is closed.
    handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle) break;
    const char* reason = dlerror();
    // A file that exists but does not load says more than one that is not there.
    if (reason && (module.error.isEmpty() || !std::strstr(reason, "No such file")))
      module.error = QString::fromLocal8Bit(reason);
  }
  if (!handle) return module;
  const auto* version = static_cast<const char*>(dlsym(handle, kProgramModuleVersion));
  void* symbol = dlsym(handle, entry);
  if (!version || !symbol) {
    module.error = QStringLiteral("%1 is not the program's module").arg(name);
  } else if (std::strcmp(version, PLENVORA_VERSION) != 0) {
    module.error = QStringLiteral("%1 is of version %2, the program of version %3")
                       .arg(name, QString::fromLatin1(version), QStringLiteral(PLENVORA_VERSION));
  } else {
    module.entry = symbol;
    return module;
  }
  dlclose(handle);
  return module;
}

}  // namespace plenvora::ui
