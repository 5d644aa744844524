#include "shell/ui/graph_screen.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstring>

namespace plenvora::ui {
namespace {

GraphScreenOpener linked_opener = nullptr;
QString module_folder;

struct GraphModule {
  GraphScreenOpener open = nullptr;
  QString error;
};

// Loaded once and kept: unloading Qt Data Visualization in a running program is not worth
// the risk. A failed load is tried again at the next "&Show Graph" (the file may have been
// put back).
GraphModule LoadGraphModule() {
  static GraphScreenOpener loaded = nullptr;
  if (loaded) return {loaded, {}};
  QStringList candidates;
  if (!module_folder.isEmpty()) {
    candidates << QDir(module_folder).filePath(QString::fromLatin1(kGraphModuleFile));
  } else {
    const QDir program(QCoreApplication::applicationDirPath());
    candidates << program.filePath(QString::fromLatin1(kGraphModuleFile));
#ifdef PLENVORA_GRAPHS_MODULE_RELDIR
    candidates << program.filePath(QStringLiteral(PLENVORA_GRAPHS_MODULE_RELDIR "/") +
                                   QString::fromLatin1(kGraphModuleFile));
#endif
  }
  GraphModule module;
  void* handle = nullptr;
  for (const QString& path : candidates) {
    handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle) break;
    const char* reason = dlerror();
    // The first reason names the file beside the program; a file that exists but does not
    // load says more than one that is not there.
    if (reason && (module.error.isEmpty() || !std::strstr(reason, "No such file")))
      module.error = QString::fromLocal8Bit(reason);
  }
  if (!handle) return module;
  const auto* version = static_cast<const char*>(dlsym(handle, kGraphModuleVersion));
  const auto open = reinterpret_cast<GraphScreenOpener>(dlsym(handle, kGraphModuleEntry));
  if (!version || !open) {
    module.error = QStringLiteral("%1 is not the graph module").arg(QString::fromLatin1(kGraphModuleFile));
  } else if (std::strcmp(version, PLENVORA_VERSION) != 0) {
    module.error = QStringLiteral("%1 is of version %2, the program of version %3")
                       .arg(QString::fromLatin1(kGraphModuleFile), QString::fromLatin1(version),
                            QStringLiteral(PLENVORA_VERSION));
  } else {
    loaded = open;
    return {open, {}};
  }
  dlclose(handle);
  return module;
}

}  // namespace

void SetGraphScreenOpener(GraphScreenOpener opener) { linked_opener = opener; }

void SetGraphModuleFolder(const QString& folder) { module_folder = folder; }

bool OpenGraphScreen(SharedState& state, Services& services, std::function<void()> on_exit) {
  if (linked_opener) {
    linked_opener(state, services, std::move(on_exit));
    return true;
  }
  const GraphModule module = LoadGraphModule();
  if (module.open) {
    module.open(state, services, std::move(on_exit));
    return true;
  }
  if (on_exit) on_exit();
  services.messages.Show(QString::fromLatin1(kGraphModuleMissingText).arg(module.error).toStdString(),
                         kGraphModuleMissingTitle);
  return false;
}

}  // namespace plenvora::ui
