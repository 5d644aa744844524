// The graph screen comes from its module on first use: the program at its menu has not
// loaded Qt Data Visualization, Quick, Qml or Charts (nor the printer's Qt print support
// and libcups, loaded with the print module on the first printout); "&Show Graph" loads the module and
// they load with it; a module that cannot be loaded is a message, and the planner stays.
//
// This test is built as the program is (its own code exported, no graph screen linked in),
// so it loads the module exactly as the program does. The program itself is started too,
// and its libraries read once its menu is on screen.

#include <xcb/xcb.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "loan/ui/mortgage_calc.h"
#include "platform/ui/graph_screen.h"
#include "platform/ui/lazy_printer_service.h"
#include "platform/ui/system_forms.h"
#include "shell/ui/shell_app.h"
#include "support/ui/fake_services.h"
#include "support/ui/program_under_test.h"

using namespace plenvora;
using namespace plenvora::ui;
using plenvora::ui::testing::FakeServices;
using plenvora::ui::testing::ProgramUnderTest;

namespace {

// The graph screen's libraries, as the dynamic loader names them.
const char* const kGraphLibraries[] = {"libQt6DataVisualization.so", "libQt6Quick.so",
                                       "libQt6Qml.so", "libQt6Charts.so"};

QString Maps(const QString& pid = QStringLiteral("self")) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  return QString::fromLocal8Bit(maps.readAll());
}

// And the printer service's, which the program loads on its first printout.
const char* const kPrintLibraries[] = {"libQt6PrintSupport.so", "libcups.so"};

QStringList LoadedGraphLibraries(const QString& maps) {
  QStringList loaded;
  for (const char* library : kGraphLibraries)
    if (maps.contains(QLatin1String(library))) loaded << QLatin1String(library);
  return loaded;
}

// The screen `name` once it is shown, its window made the active one (the window manager's
// part: none runs on the test's display).
QWidget* Shown(const char* name) {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->objectName() != QLatin1String(name) || !widget->isVisible()) continue;
    if (!widget->window()->isActiveWindow()) {
      widget->window()->activateWindow();
      if (!QTest::qWaitForWindowActive(widget->window())) qWarning("%s is not active", name);
    }
    return widget;
  }
  return nullptr;
}

// A mouse click, which moves the focus first as on the desktop.
void Click(QWidget* screen, const char* name) {
  auto* control = screen->findChild<QWidget*>(QLatin1String(name));
  if (!control) qFatal("no control %s", name);
  QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
}

// Types into the box after clicking into it; Tab leaves it.
void Enter(QWidget* screen, const char* name, const char* text) {
  Click(screen, name);
  QTest::keyClicks(QApplication::focusWidget(), QLatin1String(text));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Whether a window of process `pid` (_NET_WM_PID) is mapped on the display.
bool ProcessHasWindowShown(xcb_connection_t* c, qint64 pid) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 11, "_NET_WM_PID"), nullptr);
  if (!atom) return false;
  bool shown = false;
  if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !shown; ++i) {
      xcb_get_property_reply_t* property = xcb_get_property_reply(
          c, xcb_get_property(c, 0, children[i], atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
      xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
          c, xcb_get_window_attributes(c, children[i]), nullptr);
      if (property && attributes && xcb_get_property_value_length(property) == 4 &&
          *static_cast<quint32*>(xcb_get_property_value(property)) == pid &&
          attributes->map_state == XCB_MAP_STATE_VIEWABLE)
        shown = true;
      free(property);
      free(attributes);
    }
    free(tree);
  }
  free(atom);
  return shown;
}

}  // namespace

class GraphModuleTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ProgramUnderTest> program_;
  FakeServices* fakes_ = nullptr;
  QTemporaryDir folder_or_temp_;

  // The program's menu, with the planners as the program registers them.
  void StartAtMenu() {
    program_ = std::make_unique<ProgramUnderTest>();
    fakes_ = &program_->fakes;
    QVERIFY(program_->Start(Today()));
    QTRY_VERIFY(Shown("MenuMain"));
  }

  // From the menu to the loan planner's results, then "&Show Graph".
  QWidget* CalculateAndShowGraph() {
    QWidget* menu = Shown("MenuMain");
    if (!menu) return nullptr;
    Click(menu, "LoanPmt");
    QWidget* loan = nullptr;
    if (!QTest::qWaitFor([&] { return (loan = Shown("MortgageCalc")) != nullptr; })) return nullptr;
    // 150,000 at 6% over 30 years.
    Enter(loan, "InPrincipal", "150000");
    Enter(loan, "InRate", "6");
    Enter(loan, "InTerm", "30");
    Click(loan, "MCalc");
    Click(loan, "MGraphs");
    return loan;
  }

 private slots:
  void cleanup() { program_.reset(); }

  void TheProgramAtItsMenuHasNotLoadedTheGraphLibraries() {
    xcb_connection_t* display = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(display));
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PLENVORA_PROGRAM_PATH), {});
    QVERIFY(program.waitForStarted());
    const bool shown =
        QTest::qWaitFor([&] { return ProcessHasWindowShown(display, program.processId()); }, 20000);
    const QString maps = Maps(QString::number(program.processId()));
    program.kill();
    program.waitForFinished();
    xcb_disconnect(display);
    QVERIFY2(shown, "the program showed no window");
    QVERIFY(maps.contains(QLatin1String("libQt6Widgets.so")));
    QCOMPARE(LoadedGraphLibraries(maps), QStringList());
    for (const char* library : kPrintLibraries) QVERIFY2(!maps.contains(QLatin1String(library)), library);
  }

  void AMissingModuleIsAMessageAndThePlannerStays() {
    QTemporaryDir empty;
    SetGraphModuleFolder(empty.path());
    StartAtMenu();
    QVERIFY(CalculateAndShowGraph());
    QCOMPARE(fakes_->messages.calls.size(), std::size_t{1});
    QCOMPARE(fakes_->messages.calls[0].title, std::string(kGraphModuleMissingTitle));
    QVERIFY2(QString::fromStdString(fakes_->messages.calls[0].text)
                 .startsWith(QStringLiteral("The graph screen could not be loaded: ")),
             fakes_->messages.calls[0].text.c_str());
    QVERIFY(fakes_->messages.calls[0].text.find(kGraphModuleFile) != std::string::npos);
    QTRY_VERIFY(Shown("MortgageCalc"));
    QVERIFY(!Shown("GraphsAll"));
    QCOMPARE(LoadedGraphLibraries(Maps()), QStringList());
  }

  void ShowGraphLoadsTheModuleAndItsLibraries() {
    SetGraphModuleFolder(QStringLiteral(PLENVORA_GRAPHS_MODULE_DIR));
    StartAtMenu();
    QCOMPARE(LoadedGraphLibraries(Maps()), QStringList());
    QVERIFY(!Maps().contains(QLatin1String(kGraphModuleFile)));
    QVERIFY(CalculateAndShowGraph());
    QTRY_VERIFY(Shown("GraphsAll"));
    QVERIFY(fakes_->messages.calls.empty());
    QVERIFY(Maps().contains(QLatin1String(kGraphModuleFile)));
    QCOMPARE(LoadedGraphLibraries(Maps()),
             QStringList(std::begin(kGraphLibraries), std::end(kGraphLibraries)));
    // The screen works from the module: its exit goes back to the planner.
    Click(Shown("GraphsAll"), "ExitBut");
    QTRY_VERIFY(Shown("MortgageCalc"));
  }

  void TheFirstPrintoutLoadsThePrintModule() {
    // No print server: the printer service answers at once that there is no printer.
    qputenv("CUPS_SERVER", QFile::encodeName(folder_or_temp_.filePath(QStringLiteral("none"))));
    FakeServices fakes;
    QTemporaryDir empty;
    SetGraphModuleFolder(empty.path());
    {
      LazyPrinterService missing(fakes.files, {});
      const std::optional<Failure> failure = missing.PrintDocument(PageRecorder(), "Loan");
      QVERIFY(failure);
      QCOMPARE(failure->title, std::string("Printer"));
      QVERIFY2(failure->text.rfind(" Printing is not available: ", 0) == 0, failure->text.c_str());
      QVERIFY(!missing.BeginDocument());
    }
    QVERIFY(!Maps().contains(QLatin1String(kPrintModuleFile)));
    QVERIFY(!Maps().contains(QLatin1String("libQt6PrintSupport.so")));

    SetGraphModuleFolder(QStringLiteral(PLENVORA_GRAPHS_MODULE_DIR));
    LazyPrinterService printer(fakes.files, {});
    QVERIFY(!printer.BeginDocument());  // loads the module; no printer to print on
    QVERIFY(Maps().contains(QLatin1String(kPrintModuleFile)));
    QVERIFY(Maps().contains(QLatin1String("libQt6PrintSupport.so")));
  }
};

QTEST_MAIN(GraphModuleTest)
#include "graph_module_test.moc"
