// The manual's window: opened maximized and in front beside the menu, or reported missing.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "platform/ui/qt_services.h"

using plenvora::ui::QtHelpViewer;

class HelpViewerTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsTheManualMaximizedAndFocused() {
    QTemporaryDir folder;
    const QString page = folder.filePath("index.html");
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>Using Plenvora</h1><p>The menu.</p></body></html>");
    file.close();

    QtHelpViewer viewer(page);
    QVERIFY(viewer.ShowManual());  // returns at once: nothing here waits for the window
    QWidget* window = viewer.window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(window->isMaximized());
    auto* text = window->findChild<QTextBrowser*>("HelpText");
    QVERIFY(text);
    QVERIFY(text->toPlainText().contains("Using Plenvora"));

    // A second request brings the same window forward again.
    QVERIFY(viewer.ShowManual());
    QCOMPARE(viewer.window(), window);
  }

  void AMissingManualIsReported() {
    QtHelpViewer viewer("/nonexistent/help/index.html");
    QVERIFY(!viewer.ShowManual());
    QVERIFY(viewer.window() == nullptr);
  }

  void TheManualCoversEveryMenuButton() {
    // The build copies docs/help beside the program as help/; here it is read from the sources.
    QtHelpViewer viewer(QStringLiteral(PLENVORA_SOURCE_DIR "/docs/help/index.html"));
    QVERIFY(viewer.ShowManual());
    QVERIFY(QTest::qWaitForWindowExposed(viewer.window()));
    const QString text = viewer.window()->findChild<QTextBrowser*>("HelpText")->toPlainText();
    for (const char* caption : {"Planning your Budget", "Planning your Savings", "Planning your Loans",
                                "Planning your Mortgage", "How to Use the Program", "About...",
                                "Personalize Settings", "Exit from Program", "Calculate",
                                "Show Graph", "To Printer", "Quick Help", "Open File", "Save File"})
      QVERIFY2(text.contains(QString::fromLatin1(caption)), caption);
    const QString shots = qEnvironmentVariable("PLENVORA_SHOTS");
    if (!shots.isEmpty()) viewer.window()->grab().save(shots + "/help.png");
  }
};

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
