// The program's file dialogs: they never delete, rename or move what they show, open centred
// over their window and show their columns whole.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/ui/qt_services.h"

using plenvora::ui::FileDialogRequest;
using plenvora::ui::QtFileDialogs;

namespace {

// Runs `check` on the file dialog once it is up and shows the folder's two entries, then
// cancels it.
void WhenTheDialogIsUp(std::function<void(QFileDialog*)> check) {
  auto poll = std::make_shared<std::function<void()>>();
  auto tries = std::make_shared<int>(0);
  *poll = [check, poll, tries] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* view = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
    const bool ready = view && dialog->isVisible() &&
                       view->model()->rowCount(view->rootIndex()) == 2;
    if (!ready && ++*tries < 200) {
      QTimer::singleShot(20, *poll);
      return;
    }
    QTest::qWait(100);  // the columns are fitted once the folder has been read
    check(dialog);
    if (dialog) dialog->reject();
  };
  QTimer::singleShot(20, *poll);
}

// Answers every message box that comes up while it lives with `button`, keeping its text.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(QMessageBox::StandardButton button) {
    QObject::connect(&poll_, &QTimer::timeout, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts << box->text();
      if (QAbstractButton* answer = box->button(button)) answer->click();
    });
    poll_.start(20);
  }
  QStringList texts;

 private:
  QTimer poll_;
};

// Runs `act` on the file dialog once it is up showing `entries` entries; the dialog is
// cancelled afterwards unless `act` ended it.
void WhenUpShowing(int entries, std::function<void(QFileDialog*)> act) {
  auto poll = std::make_shared<std::function<void()>>();
  auto tries = std::make_shared<int>(0);
  *poll = [act, poll, tries, entries] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* view = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
    const bool ready = view && dialog->isVisible() &&
                       view->model()->rowCount(view->rootIndex()) == entries;
    if (!ready && ++*tries < 250) {
      QTimer::singleShot(20, *poll);
      return;
    }
    act(dialog);
    if (dialog && dialog->isVisible() && dialog->result() == 0) dialog->reject();
  };
  QTimer::singleShot(20, *poll);
}

// Types `text` into the dialog's name box and presses Enter there.
void EnterName(QFileDialog* dialog, const QString& text) {
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(name);
  name->setText(text);
  QTest::keyClick(name, Qt::Key_Return);
}

}  // namespace

class FileDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt's dialog keeps its column widths in the user's settings; a folder of its own keeps
  // those of earlier runs out.
  void initTestCase() {
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
  }
  void init() {
    window_ = std::make_unique<QWidget>();
    window_->setWindowTitle(QStringLiteral("Budget"));
    window_->setGeometry(300, 200, 500, 400);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QVERIFY(folder_.isValid());
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("budgets")));
    QFile file(folder_.filePath(QStringLiteral("HOME.BGT")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0\r\n0\r\n");
  }
  void cleanup() { window_.reset(); }

  // Delete and F2 on a selected file or folder, the way a user clears a name box, leave
  // both where they were; the context menu offers no way to delete or rename either.
  void NeitherDialogDeletesOrRenames() {
    for (const bool save : {false, true}) {
      bool checked = false;
      WhenTheDialogIsUp([&](QFileDialog* dialog) {
        QVERIFY(dialog->testOption(QFileDialog::ReadOnly));
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(view);
        for (const QString& name : {QStringLiteral("HOME.BGT"), QStringLiteral("budgets")}) {
          dialog->selectFile(name);
          view->setFocus();
          QTest::keyClick(view, Qt::Key_Delete);
          QTest::keyClick(view, Qt::Key_F2);
          QTest::keyClick(view, Qt::Key_Escape);
          QCoreApplication::processEvents();
        }
        checked = true;
      });
      QtFileDialogs dialogs;
      FileDialogRequest request;
      request.filter = "All files (*)|*";
      request.folder = folder_.path().toStdString();
      request.preset_name = "HOME.BGT";
      const auto chosen = save ? dialogs.SaveFile(request) : dialogs.OpenFile(request);
      QVERIFY(checked);
      QVERIFY(!chosen);
      QVERIFY(QFile::exists(folder_.filePath(QStringLiteral("HOME.BGT"))));
      QVERIFY(QDir(folder_.filePath(QStringLiteral("budgets"))).exists());
    }
  }

  void DialogsOpenCentredOverTheirWindowWithTheirColumnsWhole() {
    for (const bool save : {false, true}) {
      // No window manager gives the focus back when the first dialog closes.
      window_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window_.get()));
      QRect placed;
      QStringList cut;
      WhenTheDialogIsUp([&](QFileDialog* dialog) {
        QVERIFY(dialog);
        placed = dialog->frameGeometry();
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(tree);
        QAbstractItemView* view = tree;
        QHeaderView* header = tree->header();
        // A column narrower than an entry's text shows it cut short ("20 Dec...:18:45").
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
          for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column)) continue;
            const QModelIndex index = view->model()->index(row, column, root);
            const QString text = index.data().toString();
            const int icon = column == 0 ? view->iconSize().width() + 4 : 0;
            const int needed = view->fontMetrics().horizontalAdvance(text) + icon + 4;
            if (needed > header->sectionSize(column))
              cut << QStringLiteral("\"%1\" in %2 of %3").arg(text).arg(needed).arg(header->sectionSize(column));
          }
        }
        if (header->length() > view->viewport()->width()) cut << QStringLiteral("scrolls");
      });
      QtFileDialogs dialogs;
      FileDialogRequest request;
      request.filter = "Budget Database (*.bgt)|*.bgt";
      request.folder = folder_.path().toStdString();
      save ? dialogs.SaveFile(request) : dialogs.OpenFile(request);
      const QPoint offset = placed.center() - window_->frameGeometry().center();
      QVERIFY2(offset.manhattanLength() <= 4,
               qPrintable(QStringLiteral("dialog centre off by %1,%2").arg(offset.x()).arg(offset.y())));
      QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }
  }

  // Qt's save dialog opens a folder typed as the name, and refuses a name longer than the
  // file system takes, without a word; ours says why.
  void TheSaveDialogSaysWhyAFolderOrALongNameIsNoFile() {
    BoxAnswerer boxes(QMessageBox::Ok);
    QString shown_after_folder;
    bool open_after_long_name = false;
    WhenUpShowing(2, [&](QFileDialog* dialog) {
      QVERIFY(dialog);
      EnterName(dialog, QStringLiteral("budgets"));
      shown_after_folder = dialog->directory().absolutePath();
      EnterName(dialog, QString(256, QLatin1Char('n')));
      EnterName(dialog, QString(128, QChar(0xE9)));  // 128 characters, 256 bytes
      open_after_long_name = dialog->isVisible();
    });
    QtFileDialogs dialogs;
    FileDialogRequest request;
    request.filter = "Budget Database (*.bgt)|*.bgt";
    request.folder = folder_.path().toStdString();
    QCOMPARE(dialogs.SaveFile(request), std::nullopt);
    QCOMPARE(boxes.texts.size(), 3);
    QCOMPARE(boxes.texts[0], QStringLiteral(" %1 is a folder, not a file: type the name to save it "
                                            "under.\nIs a directory")
                                 .arg(folder_.filePath(QStringLiteral("budgets"))));
    QCOMPARE(boxes.texts[1], QStringLiteral(" The name is 256 bytes long; a file name here holds "
                                            "at most 255.\nFile name too long"));
    QCOMPARE(boxes.texts[2], boxes.texts[1]);
    QCOMPARE(shown_after_folder, folder_.filePath(QStringLiteral("budgets")));
    QVERIFY(open_after_long_name);
  }

  // A file whose name is not UTF-8 (Latin-1 "café.bgt"), proposed by the budget screen
  // after it was opened from the command line: chosen as shown, it is given back as its
  // own bytes, after the question before replacing it. (Qt 6 does not list such a name.)
  void AProposedNameThatIsNotUtf8ComesBackAsItsBytes() {
    QTemporaryDir latin1;
    const std::string name = "caf\xe9.bgt";
    const std::string path = latin1.path().toStdString() + "/" + name;
    QVERIFY(std::ofstream(path) << "0\r\n0\r\n");
    for (const bool save : {false, true}) {
      window_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window_.get()));
      BoxAnswerer boxes(QMessageBox::Yes);
      WhenUpShowing(0, [&](QFileDialog* dialog) {
        QVERIFY(dialog);
        QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                        Qt::Key_Return);
      });
      QtFileDialogs dialogs;
      FileDialogRequest request;
      request.folder = latin1.path().toStdString();
      request.preset_name = name;
      const auto chosen = save ? dialogs.SaveFile(request) : dialogs.OpenFile(request);
      QCOMPARE(chosen, std::optional<std::string>(path));
      QCOMPARE(boxes.texts.size(), save ? 1 : 0);
      if (save) QVERIFY(boxes.texts[0].endsWith(QStringLiteral("Do you want to replace it?")));
    }
    std::filesystem::remove(path);  // which Qt, not seeing it, cannot remove
  }

 private:
  std::unique_ptr<QWidget> window_;
  QTemporaryDir folder_;
  QTemporaryDir config_;
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
