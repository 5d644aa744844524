#include "platform/ui/qt_services.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTextBrowser>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "base/user_conventions.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/file_export.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/look.h"

namespace plenvora::ui {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }
QString FromBytes(const std::string& path) { return QFile::decodeName(path.c_str()); }

class HelpWindow : public QWidget {
 public:
  HelpWindow() {
    InstallAccessibleInterfaces();  // a reader hears it as a window with its title
    setWindowTitle(QStringLiteral("Plenvora Win95 - How to Use the Program"));
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    ApplyLook(this);  // the page's own colours are the manual's (its style sheet)
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setOpenExternalLinks(true);
    browser_->setAccessibleName(QStringLiteral("How to Use the Program"));
    // A caret shows where the focus is and lets a screen reader read the manual line by line;
    // Tab still moves from link to link.
    browser_->setTextInteractionFlags(browser_->textInteractionFlags() |
                                      Qt::TextSelectableByKeyboard);
    browser_->setFont(SansFont(9.75, false));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
  }
  void Open(const QString& path, const QString& section) {
    QUrl page = QUrl::fromLocalFile(path);
    if (!section.isEmpty()) page.setFragment(section);
    browser_->setSource(page);
  }

 protected:
  // Keys that the focused browser leaves unhandled travel up to this widget, which is how Escape
  // gets here.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      close();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 private:
  QTextBrowser* browser_ = nullptr;
};

}  // namespace

MessageAnswer QtMessages::Show(const std::string& text, const std::string& title,
                               MessageButtons buttons, MessageIcon icon) {
  QString shown = FromUtf8(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information
                                                   : QMessageBox::NoIcon,
                  FromUtf8(title), shown, QMessageBox::NoButton, DialogParent());
  box.setTextFormat(Qt::PlainText);
  ApplyLook(&box);
  AskForNoBoxes(&box);
  switch (buttons) {
    case MessageButtons::OK:
      box.setStandardButtons(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Ok);
      break;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoClosingAnswersYes:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      // Escape and a close request from the desktop both click the escape button.
      box.setEscapeButton(buttons == MessageButtons::YesNo ? QMessageBox::No : QMessageBox::Yes);
      break;
    case MessageButtons::OKCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  box.exec();
  GiveKeyboardBack(box.parentWidget());
  QAbstractButton* clicked = box.clickedButton();
  const QMessageBox::StandardButton answer =
      clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
  switch (answer) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Ok: return MessageAnswer::OK;
    default: break;
  }
  switch (buttons) {
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::YesNoClosingAnswersYes: return MessageAnswer::Yes;
    case MessageButtons::OKCancel: return MessageAnswer::Cancel;
    case MessageButtons::OK: break;
  }
  return MessageAnswer::OK;
}

void QtMessages::Beep() { QApplication::beep(); }

QString ToQtFileFilter(const std::string& filter) {
  const QStringList parts = FromUtf8(filter).split(QLatin1Char('|'));
  QStringList entries;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
    // A description that already has a parenthesis goes through as it is, since Qt reads the
    // patterns from there: "PDF document (*.pdf)|*.pdf" gives "PDF document (*.pdf)". A last
    // description without patterns also stands alone.
    if (patterns.isEmpty() || description.contains(QLatin1Char('(')))
      entries << description;
    else
      entries << description + QStringLiteral(" (") +
                     QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                     QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}

namespace {

// Wide enough for the detail view's columns (name, size, type, date) beside the side bar.
constexpr int kFileDialogWidth = 880;
// Both sizes are upper limits; RunFileDialog cuts them to the screen's available area.
constexpr int kFileDialogHeight = 520;

// The detail view's size, type and date columns as wide as what they show once a folder has
// been read (Qt's fixed widths cut dates and type names short), the name taking the rest.
void FitColumnsOnceRead(QFileDialog& dialog) {
  // These are children of Qt's own dialog, found by type and internal name, so DontUseNativeDialog
  // must be set before this runs. If either is missing, the columns keep Qt's widths.
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (!view || !model) return;
  const auto fit = [view] {
    QHeaderView* header = view->header();
    int others = 0;
    for (int column = 1; column < header->count(); ++column) {
      if (header->isSectionHidden(column)) continue;
      view->resizeColumnToContents(column);
      others += header->sectionSize(column);
    }
    // With a 600 pixel viewport and 350 taken by the others, the name gets 250, or more if its
    // longest entry needs it; the view then scrolls sideways. The cast is needed because QTreeView
    // makes sizeHintForColumn protected.
    header->resizeSection(0, std::max(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(0),
                                      view->viewport()->width() - others));
  };
  // Queued, so the fit runs from the event loop after the signal's direct receivers have handled
  // the new folder. With the view as context, the connection ends with it.
  QObject::connect(model, &QFileSystemModel::directoryLoaded, view, fit, Qt::QueuedConnection);
}

// Qt's own dialog, read-only: it never deletes, renames or moves a file or folder (the
// Delete key, its context menu and dragging do nothing; making a folder goes too), which a
// native dialog cannot promise. It opens centred over the window it belongs to.
//
// Paths are bytes: Qt shows a name that is not UTF-8 with replacement characters, so the
// proposed name, chosen as shown, is given back as the bytes the request held. In the save
// dialog a folder or a name longer than the file system takes gets a message, where Qt
// would open the folder or refuse the name without a word.
class ProgramFileDialog : public QFileDialog {
 public:
  ProgramFileDialog(QWidget* parent, const FileDialogRequest& request)
      : QFileDialog(parent, FromUtf8(request.title), QString(), ToQtFileFilter(request.filter)) {
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ReadOnly);
    if (QLineEdit* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      name->installEventFilter(this);
    if (!request.preset_name.empty()) {
      std::error_code ignored;
      const std::filesystem::path folder = request.folder.empty() ? "." : request.folder;
      proposed_ = (std::filesystem::absolute(folder, ignored) / request.preset_name)
                      .lexically_normal()
                      .string();
    }
  }

  // The chosen path as the file system names it.
  std::string Bytes(const QString& chosen) const {
    if (!proposed_.empty() && QDir::cleanPath(chosen) == QDir::cleanPath(FromBytes(proposed_)))
      return proposed_;
    return QFile::encodeName(chosen).toStdString();
  }

 protected:
  void accept() override {
    const QStringList chosen = selectedFiles();
    if (chosen.isEmpty()) return QFileDialog::accept();
    const std::string path = Bytes(chosen.first());
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (acceptMode() == AcceptSave) {
      if (exists && S_ISDIR(status.st_mode)) {
        Tell(" " + chosen.first().toStdString() + " is a folder, not a file: type the name to "
             "save it under.\r\nIs a directory");
        return QFileDialog::accept();  // which shows the folder's files
      }
      if (NameTooLong(path)) return;
    }
    if (path == QFile::encodeName(chosen.first()).toStdString() || !exists)
      return QFileDialog::accept();
    // The proposed name that Qt could only show changed: Qt cannot find it, so its question
    // before replacing is asked here, as Qt asks it, and the dialog ends as Qt's would.
    if (acceptMode() == AcceptSave &&
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(chosen.first()).fileName()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
            QMessageBox::Yes)
      return;
    QDialog::accept();
  }

  // Enter in the name box: Qt disables its Save button for a name longer than the file
  // system's limit, so Enter would do nothing at all.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (acceptMode() == AcceptSave && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      auto* name = qobject_cast<QLineEdit*>(watched);
      if (name && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        const QString typed = name->text();
        if (!typed.isEmpty() && NameTooLong(Bytes(directory().absoluteFilePath(typed))))
          return true;
      }
    }
    return QFileDialog::eventFilter(watched, event);
  }

 private:
  // Says so when the last part of `path` is longer than its folder takes.
  bool NameTooLong(const std::string& path) {
    const std::filesystem::path whole(path);
    const std::string name = whole.filename().string();
    long limit = ::pathconf(whole.parent_path().c_str(), _PC_NAME_MAX);
    if (limit <= 0) limit = NAME_MAX;
    if (static_cast<long>(name.size()) <= limit) return false;
    Tell(" The name is " + std::to_string(name.size()) + " bytes long; a file name here holds at "
         "most " + std::to_string(limit) + ".\r\nFile name too long");
    return true;
  }
  void Tell(const std::string& text) {
    QtMessages().Show(text, windowTitle().toStdString(), MessageButtons::OK, MessageIcon::None);
  }

  std::string proposed_;  // the proposed file as bytes, "" for none
};

std::optional<std::string> RunFileDialog(QFileDialog::AcceptMode mode,
                                         const FileDialogRequest& request, const QString& folder) {
  QWidget* parent = DialogParent();
  ProgramFileDialog dialog(parent, request);
  ApplyLook(&dialog);
  AskForNoBoxes(&dialog, /*resizable=*/true);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
  if (!request.preset_name.empty())
    dialog.selectFile(FromBytes(request.preset_name));
  FitColumnsOnceRead(dialog);

  PlaceOver(&dialog, parent, QSize(kFileDialogWidth, kFileDialogHeight));

  const int answer = dialog.exec();
  GiveKeyboardBack(parent);
  if (answer != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return dialog.Bytes(chosen.first());
}

QString ExistingDocumentsFolder() {
  const QString documents = FromBytes(DocumentsFolder());
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

std::optional<std::string> QtFileDialogs::OpenFile(const FileDialogRequest& request) {
  const QString folder = request.folder.empty() ? open_start_folder_ : FromBytes(request.folder);
  return RunFileDialog(QFileDialog::AcceptOpen, request, folder);
}

std::optional<std::string> QtFileDialogs::SaveFile(const FileDialogRequest& request) {
  QString folder = FromBytes(request.folder);
  const QFileInfo start(folder.isEmpty() ? QDir::currentPath() : folder);
  if (!start.isDir() || !start.isWritable()) folder = ExistingDocumentsFolder();
  return RunFileDialog(QFileDialog::AcceptSave, request, folder);
}

QtHelpViewer::QtHelpViewer(QString manual_path) : manual_path_(std::move(manual_path)) {}

// The window has no parent to delete it. If it was closed before, this deletes null, which does
// nothing.
QtHelpViewer::~QtHelpViewer() { delete window_.data(); }

// An empty section leaves a manual that is already open at the place being read.
bool QtHelpViewer::ShowManual() { return ShowManualAt(std::string()); }

bool QtHelpViewer::ShowManualAt(const std::string& section) {
  if (!QFileInfo(manual_path_).isFile()) return false;
  if (!window_) {
    auto* window = new HelpWindow;
    window->Open(manual_path_, FromUtf8(section));
    window_ = window;
  } else if (!section.empty()) {
    static_cast<HelpWindow*>(window_.data())->Open(manual_path_, FromUtf8(section));
  }
  // The screen's whole work area first, for desktops whose window manager does not
  // maximize (or where none runs).
  if (QScreen* screen = QGuiApplication::primaryScreen())
    if (!window_->isVisible()) window_->setGeometry(screen->availableGeometry());
  window_->showMaximized();
  window_->raise();
  window_->activateWindow();
  return true;
}

QWidget* QtHelpViewer::window() const { return window_.data(); }

QtServices::QtServices(QString manual_path, HeaderPromptDialog ask_header)
    : help_(std::move(manual_path)),
      printer_(files_, std::move(ask_header), nullptr, &messages_),
      services_{messages_, files_, help_, printer_, {UserNumberSymbols(), UserShortDateForm()}} {}

}  // namespace plenvora::ui
