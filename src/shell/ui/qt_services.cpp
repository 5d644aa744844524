/*
 * Puts the program's messages, file dialogs and manual on Qt widgets. A message or file dialog
 * blocks until the user answers, then calls GiveKeyboardBack for its owner and reduces the result
 * to a plain answer, path or empty optional. The manual's window works differently: it stays open
 * beside the program and is reused by later calls until it is closed. QtServices owns one object
 * of each kind and binds them, with the printer, into one bundle.
 */
#include "shell/ui/qt_services.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/ui/accessibility.h"
#include "shell/ui/fixed_window.h"
#include "shell/ui/look.h"

namespace plenvora::ui {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

class HelpWindow : public QWidget {
 public:
  HelpWindow() {
    InstallAccessibleInterfaces();  // a reader hears it as a window with its title
    setWindowTitle(QStringLiteral("Plenvora Win95 - How to Use the Program"));
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing destroys the window, so the viewer's window_ has to read null afterwards for the
    // next call to build a new one.
    setAttribute(Qt::WA_DeleteOnClose);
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
  // The section becomes the URL's fragment: "loan" gives the manual's address ending in #loan, and
  // the browser scrolls to that anchor. An empty section adds no fragment.
  void Open(const QString& path, const QString& section) {
    QUrl page = QUrl::fromLocalFile(path);
    if (!section.isEmpty()) page.setFragment(section);
    browser_->setSource(page);
  }

 protected:
  // The browser usually has the focus; Escape arrives here because Qt passes a key that a child
  // ignores on to its parent.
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
  // Keeps Qt from reading markup into a text that contains angle brackets, such as a message
  // quoting a file path.
  box.setTextFormat(Qt::PlainText);
  // The escape button decides what Escape or closing the box means, so each set names its
  // declining answer, or OK where that is the only one.
  switch (buttons) {
    case MessageButtons::OK:
      box.setStandardButtons(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Ok);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::No);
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
  // Reached when no known button was clicked. The answer is then the declining one, so a box that
  // ended without a choice does not count as consent.
  switch (buttons) {
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::OKCancel: return MessageAnswer::Cancel;
    case MessageButtons::OK: break;
  }
  return MessageAnswer::OK;
}

void QtMessages::Beep() { QApplication::beep(); }

QString ToQtFileFilter(const std::string& filter) {
  const QStringList parts = FromUtf8(filter).split(QLatin1Char('|'));
  QStringList entries;
  // Steps over pairs; a last description without a pattern is kept as it stands. An empty filter
  // gives one empty entry and so an empty result.
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
    // A description with a bracket is taken to name its patterns already: "PDF document
    // (*.pdf)|*.pdf" stays "PDF document (*.pdf)", not doubled.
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

// Qt takes folder and suggested name as one path: "docs" and "Loan.pdf" give "docs/Loan.pdf".
// Without a folder the name stands alone and is relative to the current directory.
QString StartPath(const QString& folder, const FileDialogRequest& request) {
  const QString name = FromUtf8(request.preset_name);
  if (folder.isEmpty()) return name;
  return name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
}

// Qt can name a documents folder that does not exist, hence the check before the home folder steps
// in.
QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

std::optional<std::string> QtFileDialogs::OpenFile(const FileDialogRequest& request) {
  const QString folder = request.folder.empty() ? open_start_folder_ : FromUtf8(request.folder);
  QWidget* owner = DialogParent();
  const QString path = QFileDialog::getOpenFileName(owner, FromUtf8(request.title),
                                                    StartPath(folder, request),
                                                    ToQtFileFilter(request.filter));
  GiveKeyboardBack(owner);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> QtFileDialogs::SaveFile(const FileDialogRequest& request) {
  QString folder = FromUtf8(request.folder);
  // An empty folder is tested as the current directory but stays empty if that is writable, so the
  // dialog starts there. A missing or read-only folder is replaced, since a save there would fail.
  const QFileInfo start(folder.isEmpty() ? QDir::currentPath() : folder);
  if (!start.isDir() || !start.isWritable()) folder = DocumentsFolder();
  QWidget* owner = DialogParent();
  const QString path = QFileDialog::getSaveFileName(owner, FromUtf8(request.title),
                                                    StartPath(folder, request),
                                                    ToQtFileFilter(request.filter));
  GiveKeyboardBack(owner);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

QtHelpViewer::QtHelpViewer(QString manual_path) : manual_path_(std::move(manual_path)) {}

// The help window has no parent that would delete it; deleting null does nothing when it is not
// open.
QtHelpViewer::~QtHelpViewer() { delete window_.data(); }

bool QtHelpViewer::ShowManual() { return ShowManualAt(std::string()); }

bool QtHelpViewer::ShowManualAt(const std::string& section) {
  // Checked on every call, so a missing manual gives false even while the window is open; the menu
  // and F1 then show their message.
  if (!QFileInfo(manual_path_).isFile()) return false;
  // With the window already open, a call without a section only brings it to the front and keeps
  // the reader's place; a named section moves it there.
  if (!window_) {
    auto* window = new HelpWindow;
    window->Open(manual_path_, FromUtf8(section));
    window_ = window;
  } else if (!section.empty()) {
    // The cast holds only while window_ is set from the HelpWindow created above.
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

// printer_ keeps a reference to files_, so its PDF prompt uses the same file dialogs. It gets no
// dialog parent, so the header prompt opens without one.
QtServices::QtServices(QString manual_path)
    : help_(std::move(manual_path)),
      printer_(files_),
      services_{messages_, files_, help_, printer_} {}

}  // namespace plenvora::ui
