#pragma once
// The real platform services on Qt: message boxes, file dialogs, the help window and the
// printer. The program makes one QtServices and hands its `services()` to every window.

#include <QPointer>
#include <QWidget>
#include <QString>
#include <memory>

#include "platform/ui/lazy_printer_service.h"
#include "platform/ui/services.h"

namespace plenvora::ui {

// Real modal QMessageBox dialogs over the active window.
class QtMessages : public Messages {
 public:
  using Messages::Show;
  MessageAnswer Show(const std::string& text, const std::string& title,
                     MessageButtons buttons, MessageIcon icon) override;
  void Beep() override;
};

// "Description (*.ext)|*.ext|..." becomes Qt's "Description (*.ext);;...".
QString ToQtFileFilter(const std::string& filter);

class QtFileDialogs : public FileDialogs {
 public:
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  // A save dialog never starts in a folder the user cannot write (the program's folder of an
  // installed program, the shipped sample's folder): it starts in the documents folder
  // instead, with the same proposed name.
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;

  // Where an open dialog starts when the request names no folder (the folder holding the
  // sample budget); empty: the working folder.
  void SetOpenStartFolder(QString folder) { open_start_folder_ = std::move(folder); }

 private:
  QString open_start_folder_;
};

// The manual in the program's own window: a browser over the HTML pages, opened maximized
// and in front, living beside the menu (modeless). Opening it again brings it forward.
class QtHelpViewer : public HelpViewer {
 public:
  explicit QtHelpViewer(QString manual_path);
  ~QtHelpViewer() override;
  bool ShowManual() override;
  bool ShowManualAt(const std::string& section) override;
  QWidget* window() const;  // the help window once opened (tests, screenshots)

 private:
  QString manual_path_;
  QPointer<QWidget> window_;
};

class QtServices {
 public:
  // `manual_path`: the first page of the manual (help/index.html next to the program);
  // `ask_header`: the reports' header prompt.
  QtServices(QString manual_path, HeaderPromptDialog ask_header);
  Services& services() { return services_; }
  QtFileDialogs& file_dialogs() { return files_; }

 private:
  QtMessages messages_;
  QtFileDialogs files_;
  QtHelpViewer help_;
  LazyPrinterService printer_;
  Services services_;
};

}  // namespace plenvora::ui
