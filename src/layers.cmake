# The floors of the program: each folder of src/, the folders whose headers it may include,
# and QT where it may include Qt. Besides these a file may include its own folder's headers,
# the C++ library and the system's.
#
# This one table is read twice: the build links each folder's library to exactly the
# libraries of the folders it names (plenvora_library, cmake/layers.cmake), and the include
# check (ctest -R include_layers) fails on any include it does not allow.
#
# Floors, from the ground: the base; the engines and the platform layer; the screens and the
# shell; the programs. No folder names one above it, so no arrow runs back up; the screens
# stand beside the shell, not on it.
set(PLENVORA_LAYERS
  # The base: currency, dates, texts, display patterns, the input protocol, settings,
  # safe files, the user's conventions, page recording and the print steps. No Qt.
  "base"
  # The engines: plain data in, plain data out. No Qt.
  "loan                       base"
  "savings                    base"
  "budget                     base"
  "graphs                     base"
  # The PDF module's plain C interface, and the page painter behind it (Qt Gui only).
  "pdf"
  "pdf/ui                     base pdf QT"
  # The platform layer on Qt: controls, window bases, the page host, services and dialogs.
  "platform/ui                base QT"
  "platform/ui/print_module   base platform/ui pdf/ui QT"
  # The screens, each on its engine and the platform layer.
  "loan/ui                    base loan platform/ui QT"
  "savings/ui                 base savings platform/ui QT"
  "budget/ui                  base budget platform/ui QT"
  "graphs/ui                  base graphs platform/ui QT"
  # The shell: the desktop program's command line, the frame, the menu and its windows.
  "shell                      base"
  "shell/ui                   base shell platform/ui QT"
  # The programs. The desktop program also holds the code its modules call (the graph
  # screen's points): it links the graph engine without including it.
  "cli                        base loan savings budget graphs pdf"
  "app                        base shell shell/ui platform/ui loan/ui savings/ui budget/ui graphs QT"
)
