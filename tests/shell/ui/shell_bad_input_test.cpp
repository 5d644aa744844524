// The settings window and the header prompt under hostile input and a settings file that
// cannot be written, driven with real events as a user would. Pasted text must pass the
// same rules as typed text: the double quote dropped silently, characters that
// Windows-1252 (the settings file's encoding) lacks refused with a beep, the boxes' lengths
// kept. A settings file that cannot be written is not reported; the new values hold for
// the run and the old file stays as it was.

#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>

#include "base/dates.h"
#include "shell/ui/menu_main.h"
#include "shell/ui/printer_header_input.h"
#include "shell/ui/shell_app.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"
#include "support/ui/program_under_test.h"

using namespace plenvora;
using namespace plenvora::ui;
using namespace plenvora::ui::testing;

namespace {

// What the settings window's boxes showed after the pastes.
struct SettingsSeen {
  QString currency;
  QString name;
  int beeps = 0;
};

// Opens the settings window from the menu; pastes `currency` into the emptied currency box
// and `name` after the name box's text, then leaves with E&xit to Menu.
SettingsSeen PasteIntoSettings(ShellApp& app, FakeServices& fakes, const QString& currency,
                               const QString& name) {
  SettingsSeen seen;
  {
    QWidget* dialog = OpenSettings(&app.menu());
    auto* currency_box = Child<QLineEdit>(dialog, "InCurrency");
    QTest::mouseClick(currency_box, Qt::LeftButton);  // the click empties it
    Paste(currency, currency_box);
    auto* name_box = Child<QLineEdit>(dialog, "InMyName");
    QTest::mouseClick(name_box, Qt::LeftButton);
    QTest::keyClick(name_box, Qt::Key_End);
    Paste(name, name_box);
    seen.currency = currency_box->text();
    seen.name = name_box->text();
    seen.beeps = fakes.messages.beeps;
    QTest::mouseClick(Child<QPushButton>(dialog, "ExitFonts"), Qt::LeftButton);
  }
  return seen;
}

}  // namespace

class ShellBadInputTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    program_ = std::make_unique<ProgramUnderTest>(ProgramUnderTest::Planners::kNone);
    folder_ = &program_->folder;
    fakes_ = &program_->fakes;
    app_ = program_->app.get();
  }
  void cleanup() {
    program_.reset();
  }

  void PastedSettingsFollowTheTypingRules() {
    struct Case {
      const char* name;
      QString currency;
      QString name_pasted;
      QString currency_shown;  // once left: right-justified in 2
      QString name_shown;
      int beeps;
      QByteArray file;  // Windows-1252
    };
    const Case cases[] = {
        // Two characters at most; the euro sign is 0x80 in the file.
        {"LongSymbolKeepsTwo", QString::fromUtf8("\xe2\x82\xacuro"), "Ann",
         QString::fromUtf8("\xe2\x82\xacu"), "Ann", 0, "\"\x80u\",0,\"Ann\"\r\n"},
        // The rouble sign and the emoji have no Windows-1252 byte; the quotes are dropped
        // without a beep; a line break ends the paste.
        {"CharactersTheFileLacks", QString::fromUtf8("\xe2\x82\xbd$"),
         QString::fromUtf8("Ann \"Lee\" \xf0\x9f\x98\x80\nSmith"), " $", "Ann Lee ", 2,
         "\"$\",0,\"Ann Lee \"\r\n"},
        // The name box holds 97 characters.
        {"LongName", "$", QString(150, 'n'), " $", QString(97, 'n'), 0,
         "\"$\",0,\"" + QByteArray(97, 'n') + "\"\r\n"},
        {"LatinOneIsKept", QString::fromUtf8("\xc2\xa3"), QString::fromUtf8("Zo\xc3\xab"),
         QString::fromUtf8(" \xc2\xa3"), QString::fromUtf8("Zo\xc3\xab"), 0,
         "\"\xa3\",0,\"Zo\xeb\"\r\n"},
    };
    for (const Case& c : cases) {
      init();
      app_->Start(0);
      const SettingsSeen seen = PasteIntoSettings(*app_, *fakes_, c.currency, c.name_pasted);
      QVERIFY2(seen.currency == c.currency_shown, qPrintable(QString("%1: '%2'").arg(c.name, seen.currency)));
      QVERIFY2(seen.name == c.name_shown, qPrintable(QString("%1: '%2'").arg(c.name, seen.name)));
      QVERIFY2(seen.beeps == c.beeps, qPrintable(QString("%1: %2 beeps").arg(c.name).arg(seen.beeps)));
      QVERIFY2(fakes_->messages.calls.empty(), c.name);
      const QByteArray file = ReadFile(folder_->filePath("Personal.pvs"));
      QVERIFY2(file == c.file, qPrintable(QString("%1: %2").arg(c.name, QString::fromLatin1(file))));
      cleanup();
    }
  }

  void ASettingsFileThatCannotBeWrittenIsNotReportedAndHoldsForTheRun() {
    struct Case {
      const char* name;
      std::function<void(const QString& folder)> fault;  // before the window is left
      std::function<void()> undo;
      QByteArray old_file;  // empty: a folder stands in the file's place
    };
    struct rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const Case cases[] = {
        // A folder where the file should be: nothing can be written there, even by root.
        {"FolderInThePlaceOfTheFile",
         [](const QString& folder) { QDir(folder).mkdir("Personal.pvs"); }, [] {}, {}},
        // The disk fills after 4 bytes of the new file.
        {"FullDisk", [](const QString&) {
           struct rlimit small {};
           ::getrlimit(RLIMIT_FSIZE, &small);
           small.rlim_cur = 4;
           std::signal(SIGXFSZ, SIG_IGN);
           ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&saved] {
           ::setrlimit(RLIMIT_FSIZE, &saved);
           std::signal(SIGXFSZ, SIG_DFL);
         },
         "\"$\",1,\"Old\"\r\n"},
    };
    for (const Case& c : cases) {
      init();
      if (!c.old_file.isEmpty()) WriteFile(folder_->filePath("Personal.pvs"), c.old_file);
      app_->Start(0);
      {
        QWidget* dialog = OpenSettings(&app_->menu());
        auto* currency_box = Child<QLineEdit>(dialog, "InCurrency");
        QTest::mouseClick(currency_box, Qt::LeftButton);
        QTest::keyClicks(currency_box, "DM");
        auto* name_box = Child<QLineEdit>(dialog, "InMyName");
        QTest::mouseClick(name_box, Qt::LeftButton);
        name_box->selectAll();
        QTest::keyClicks(name_box, "Kim");
        c.fault(folder_->path());
        QTest::mouseClick(Child<QPushButton>(dialog, "ExitFonts"), Qt::LeftButton);
        c.undo();
      }

      QVERIFY2(fakes_->messages.calls.empty(), c.name);
      QVERIFY2(QApplication::activeModalWidget() == nullptr, c.name);
      QVERIFY2(app_->menu().isVisible(), c.name);
      QVERIFY2(app_->state().CurrencySymbol == "DM", c.name);
      QVERIFY2(app_->state().UserName == "Kim", c.name);
      QLabel* my_name = Child<QLabel>(&app_->menu(), "MyName");
      QVERIFY2(my_name->isVisible() && my_name->text() == "Kim", c.name);
      if (c.old_file.isEmpty()) {
        QVERIFY2(QFileInfo(folder_->filePath("Personal.pvs")).isDir(), c.name);
        QVERIFY2(QDir(folder_->filePath("Personal.pvs")).isEmpty(), c.name);
      } else {
        QVERIFY2(ReadFile(folder_->filePath("Personal.pvs")) == c.old_file, c.name);
      }
      QVERIFY2(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
                   QStringList{"Personal.pvs"},
               c.name);  // no temporary file left behind
      cleanup();
    }
  }

  void PastedHeaderDropsQuotesAndStopsAtALineBreak() {
    PrinterHeaderInput prompt;
    prompt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prompt));
    prompt.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&prompt));
    auto* box = Child<QLineEdit>(&prompt, "InFName");
    box->setFocus();
    // A printed header may hold any character; only the quote is dropped.
    Paste(QString::fromUtf8("Our \"new\" h\xc3\xb6me \xe2\x82\xbd \xf0\x9f\x8f\xa0\r\nsecond line"), box);
    QCOMPARE(box->text(), QString::fromUtf8("Our new h\xc3\xb6me \xe2\x82\xbd \xf0\x9f\x8f\xa0"));
    const qsizetype before = box->text().size();
    Paste(QString(5000, 'x'), box);
    QCOMPARE(box->text().size(), before + 5000);
    QTest::mouseClick(Child<QPushButton>(&prompt, "Acept"), Qt::LeftButton);
    QVERIFY(!prompt.isVisible());
    QVERIFY(prompt.header().starts_with("Our new h\xc3\xb6me"));
  }

 private:
  std::unique_ptr<ProgramUnderTest> program_;
  QTemporaryDir* folder_ = nullptr;
  FakeServices* fakes_ = nullptr;
  ShellApp* app_ = nullptr;
};

QTEST_MAIN(ShellBadInputTest)
#include "shell_bad_input_test.moc"
