// The settings of an installed program: the settings window saves into the user's
// configuration folder (Qt's AppConfigLocation), even where the program's folder could be
// written, the next start reads them from there, and plenvora-calc looks in the same folder.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "base/dates.h"
#include "base/program_places.h"
#include "shell/ui/shell_app.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"

using namespace plenvora;
using namespace plenvora::ui;
using namespace plenvora::ui::testing;

namespace {

// Scoped environment variable; an empty value unsets it.
class Env {
 public:
  Env(const char* name, const QByteArray& value)
      : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    if (value.isEmpty()) qunsetenv(name);
    else qputenv(name, value);
  }
  ~Env() {
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

}  // namespace

class SettingsPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // As main() names the program.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
  }

  // plenvora-calc cannot ask Qt; its folder must be the one the desktop program saves to.
  void CalcFindsTheFolderQtNames() {
    QTemporaryDir home;
    struct Case {
      const char* name;
      QByteArray xdg;
    };
    const Case cases[] = {
        {"XdgConfigHomeSet", home.filePath("xdg").toUtf8()},
        {"XdgConfigHomeUnset", {}},
    };
    for (const Case& c : cases) {
      Env home_env("HOME", home.path().toUtf8());
      Env xdg_env("XDG_CONFIG_HOME", c.xdg);
      const QString qt = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
      QVERIFY2(QString::fromStdString(UserConfigFolder(kAppName)) == qt,
               qPrintable(QString::fromLatin1(c.name) + ": Qt says " + qt));
    }
  }

  void InstalledProgramSavesToTheConfigFolderAndReadsItBack() {
    QTemporaryDir root;
    // A prefix as `cmake --install` lays it out; this process may write its bin/.
    const QString bin = root.filePath("usr/bin");
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QDir().mkpath(root.filePath("usr/share/plenvora")));
    Env home_env("HOME", root.filePath("home").toUtf8());
    Env xdg_env("XDG_CONFIG_HOME", {});
    const QString saved = root.filePath("home/.config/Plenvora/Personal.pvs");

    {
      FakeServices fakes;
      ShellApp app(fakes.services, bin);  // the config folder Qt names
      QCOMPARE(QString::fromStdString(app.settings_place().save_path), saved);
      app.Start(0);
      {
        QWidget* dialog = OpenSettings(&app.menu());
        QTest::mouseClick(Child<QRadioButton>(dialog, "PtrFt3"), Qt::LeftButton);
        auto* currency = Child<QLineEdit>(dialog, "InCurrency");
        QTest::mouseClick(currency, Qt::LeftButton);
        QTest::keyClicks(currency, "Fr");
        QTest::keyClick(currency, Qt::Key_Return);
        QTest::keyClicks(Child<QLineEdit>(dialog, "InMyName"), "Ann Lee");
        QTest::mouseClick(Child<QPushButton>(dialog, "ExitFonts"), Qt::LeftButton);
      }
    }
    // The folder did not exist before: the save made it.
    QCOMPARE(ReadFile(saved), QByteArray("\"Fr\",3,\"Ann Lee\"\r\n"));
    QVERIFY(!QFile::exists(bin + "/Personal.pvs"));

    // Restart: the settings are kept.
    FakeServices fakes;
    ShellApp app(fakes.services, bin);
    QCOMPARE(QString::fromStdString(app.settings_place().read_path), saved);
    app.Start(0);
    QCOMPARE(app.state().CurrencySymbol, std::string("Fr"));
    QCOMPARE(app.state().PrinterFontChoice, std::int16_t{3});
    QLabel* my_name = Child<QLabel>(&app.menu(), "MyName");
    QVERIFY(my_name->isVisible());
    QCOMPARE(my_name->text(), QString("Ann Lee"));
  }

  void WritableProgramFolderKeepsTheFileBesideTheProgram() {
    QTemporaryDir bin;
    QTemporaryDir config;
    FakeServices fakes;
    ShellApp app(fakes.services, bin.path(), config.path());
    QCOMPARE(QString::fromStdString(app.settings_place().save_path), bin.filePath("Personal.pvs"));
    app.Start(0);
    {
      QWidget* dialog = OpenSettings(&app.menu());
      auto* name = Child<QLineEdit>(dialog, "InMyName");
      QTest::mouseClick(name, Qt::LeftButton);
      QTest::keyClicks(name, "Bo");
      QTest::mouseClick(Child<QPushButton>(dialog, "ExitFonts"), Qt::LeftButton);
    }
    QCOMPARE(ReadFile(bin.filePath("Personal.pvs")), QByteArray("\"$\",0,\"Bo\"\r\n"));
    QVERIFY(!QFile::exists(config.filePath("Personal.pvs")));
  }
};

QTEST_MAIN(SettingsPlaceTest)
#include "settings_place_test.moc"
