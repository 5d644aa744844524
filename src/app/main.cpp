// plenvora: the desktop program.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/planners.h"
#include "base/program_places.h"
#include "base/user_conventions.h"
#include "platform/ui/look.h"
#include "platform/ui/qt_services.h"
#include "platform/ui/system_forms.h"
#include "shell/program_arguments.h"
#include "shell/ui/help_key.h"
#include "shell/ui/printer_header_input.h"
#include "shell/ui/shell_app.h"

namespace {

std::vector<std::string> Arguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

// --help, --version and usage errors: the answer and the exit status.
int Answer(const plenvora::ProgramCommand& command) {
  using Kind = plenvora::ProgramCommand::Kind;
  if (command.kind == Kind::kHelp) {
    std::cout << plenvora::ProgramUsage();
    return 0;
  }
  if (command.kind == Kind::kVersion) {
    std::cout << "plenvora " << PLENVORA_VERSION << "\n";
    return 0;
  }
  std::cerr << "plenvora: " << command.error << "\n" << plenvora::ProgramUsage();
  return 2;
}

// Nothing the program keeps waits for the toolkit's teardown: the settings are written when
// the settings window is left, a budget when it is saved. That teardown can still hang (on
// Wayland the display connection's event thread may wait for ever on the compositor), so
// once the event loop has returned the process ends within this time whatever the teardown
// does, with the loop's status. A teardown that finishes ends it at once, as usual.
constexpr std::chrono::milliseconds kTeardownLimit{1000};

void EndEvenIfTeardownHangs(int status) {
  std::thread([status] {
    std::this_thread::sleep_for(kTeardownLimit);
    std::fflush(nullptr);
    std::_Exit(status);
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  // Before the window system starts, so that these answer without a display.
  if (const auto early = plenvora::ReadProgramArguments(Arguments(argc, argv), true);
      early.kind != plenvora::ProgramCommand::Kind::kRun)
    return Answer(early);
  QApplication application(argc, argv);
  // The program ends only through its own exit (ScreenHost::EndProgram), never because the
  // desktop closed a window.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // What is left once Qt has taken its own options (-platform, -style, ...).
  const auto command = plenvora::ReadProgramArguments(Arguments(argc, argv), false);
  if (command.kind != plenvora::ProgramCommand::Kind::kRun) return Answer(command);
  // Made absolute now: the start-up makes the program's folder the working folder. Kept as
  // the bytes it was given, so a name that is not UTF-8 opens (and saves back) as it is.
  std::error_code unresolved;
  const std::string budget_file =
      command.file.empty() ? std::string()
                           : std::filesystem::absolute(command.file, unresolved).string();
  // No organization name: the settings of an installed program go to ~/.config/Plenvora,
  // the folder plenvora-calc reads as well (program_places.h).
  QApplication::setApplicationName(QString::fromLatin1(plenvora::kAppName));
  QApplication::setApplicationVersion(QStringLiteral(PLENVORA_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("plenvora"));
  // The windows have fixed sizes in twips; a consistent style keeps them looking alike on
  // every desktop.
  QApplication::setStyle(QStringLiteral("Fusion"));
  // Its palette too, for what no window sets (context menus, tool tips): a dark desktop theme
  // never mixes its colours into the program's (look.h).
  QApplication::setPalette(plenvora::ui::LookPalette());

  // The manual and the sample budget lie next to the program (a build or unpacked folder)
  // or in ../share/plenvora (installed).
  const QString program_folder = QCoreApplication::applicationDirPath();
  const std::string folder = program_folder.toStdString();
  const QString manual = QString::fromStdString(plenvora::FindProgramData(folder, plenvora::kManualPage));
  const QString sample =
      QString::fromStdString(plenvora::FindProgramData(folder, plenvora::kSampleBudgetName));
  // The icon compiled in, so that no image plugin is loaded and no icon theme read before
  // the menu shows. Installed (the icon in share/icons beside bin/), the theme's is
  // preferred, looked up once the menu is on screen.
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128}) {
    // PNG is built into Qt; left to detect the format, the reader would first ask every
    // image plugin, loading each.
    QImageReader reader(QStringLiteral(":/plenvora/icons/plenvora-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  QApplication::setWindowIcon(icon);
  if (QFileInfo::exists(program_folder +
                        QStringLiteral("/../share/icons/hicolor/256x256/apps/plenvora.png"))) {
    QTimer::singleShot(1000, &application, [] {
      QApplication::setWindowIcon(
          QIcon::fromTheme(QStringLiteral("plenvora"), QApplication::windowIcon()));
    });
  }

  plenvora::ui::QtServices platform(
      manual.isEmpty() ? QDir(program_folder).filePath(QString::fromLatin1(plenvora::kManualPage))
                       : manual,
      [](QWidget* parent) { return plenvora::ui::PrinterHeaderInput::Ask(parent); });
  // Until a budget has been opened or saved, the open dialog starts where the sample is.
  if (!sample.isEmpty())
    platform.file_dialogs().SetOpenStartFolder(QFileInfo(sample).absolutePath());
  plenvora::ui::HelpKey help_key(platform.services());
  application.installEventFilter(&help_key);

  plenvora::ui::ShellApp shell(platform.services(), program_folder);
  plenvora::app::RegisterPlanners(shell.host());
  shell.Start(plenvora::ui::Today());
  // A budget file given (by a file manager, through the desktop entry's %f): the budget
  // planner, as its menu button opens it, with the file opened as Open File opens it.
  if (!budget_file.empty()) plenvora::app::OpenBudgetAtStart(shell, budget_file);
  const int status = QApplication::exec();
  EndEvenIfTeardownHangs(status);
  return status;
}
