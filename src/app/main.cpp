// plenvora: the desktop program.

#include <QApplication>
#include <QDir>

#include "app/planners.h"
#include "shell/ui/qt_services.h"
#include "shell/ui/shell_app.h"
#include "shell/ui/system_forms.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Plenvora"));
  QApplication::setApplicationVersion(QStringLiteral(PLENVORA_VERSION));
  // The windows have fixed sizes in twips; a consistent style keeps them looking alike on
  // every desktop.
  QApplication::setStyle(QStringLiteral("Fusion"));

  const QString program_folder = QCoreApplication::applicationDirPath();
  plenvora::ui::QtServices platform(QDir(program_folder).filePath(QStringLiteral("help/index.html")));
  plenvora::ui::ShellApp shell(platform.services(), program_folder);
  plenvora::app::RegisterPlanners(shell.host());
  shell.Start(plenvora::ui::Today(), plenvora::ui::SystemShortDateForm());
  return QApplication::exec();
}
