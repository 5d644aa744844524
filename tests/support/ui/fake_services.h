#pragma once
// Recording fakes of the platform services for screen tests. Make one FakeServices per test
// (or per window) and pass `services` to the window; every message, file dialog, help
// request, beep and print job is recorded, and modal questions are answered from a script
// instead of blocking.
//
//   FakeServices fakes;
//   fakes.messages.Script(MessageAnswer::No);          // the next question answers No
//   MenuMain menu(state, fakes.services, host);
//   ...
//   QCOMPARE(fakes.messages.calls.at(0).title, std::string("Help"));

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/page_recorder.h"
#include "base/user_conventions.h"
#include "platform/ui/services.h"

namespace plenvora::ui::testing {

struct MessageCall {
  std::string text;
  std::string title;
  MessageButtons buttons = MessageButtons::OK;
  MessageIcon icon = MessageIcon::None;
};

class FakeMessages : public Messages {
 public:
  using Messages::Show;
  // Answers for the next boxes, in order. Without one a box answers with its first button
  // (OK, Yes, OK).
  void Script(MessageAnswer answer) { answers_.push_back(answer); }
  MessageAnswer Show(const std::string& text, const std::string& title,
                     MessageButtons buttons, MessageIcon icon) override;
  void Beep() override { ++beeps; }

  // Runs while a box is "open", before it answers (to look at the screen at that moment).
  std::function<void(const MessageCall&)> on_show;
  std::vector<MessageCall> calls;
  int beeps = 0;

 private:
  std::deque<MessageAnswer> answers_;
};

struct FileDialogCall {
  bool save = false;  // false: the open dialog
  FileDialogRequest request;
};

class FakeFileDialogs : public FileDialogs {
 public:
  // The path the next dialog returns; nullopt means the user cancels. Without a script a
  // dialog is cancelled.
  void Script(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  // Runs while a dialog is "open", before it answers.
  std::function<void(const FileDialogCall&)> on_show;
  std::vector<FileDialogCall> calls;

 private:
  std::optional<std::string> Next();
  std::deque<std::optional<std::string>> answers_;
};

class FakeHelpViewer : public HelpViewer {
 public:
  bool ShowManual() override {
    ++shown;
    return manual_found;
  }
  bool manual_found = true;
  int shown = 0;
};

class FakePrinterService : public PrinterService {
 public:
  // Makes the sink of each document (for example a PageRecorder the test keeps a pointer
  // to); unset: there is no printer.
  std::function<std::unique_ptr<PrintSink>()> make_document;
  int documents = 0;
  std::unique_ptr<PrintSink> BeginDocument() override {
    ++documents;
    return make_document ? make_document() : nullptr;
  }

  // Answers of the header prompt, in order; with none left it answers "1" (Cancel).
  std::deque<std::string> headers;
  int header_prompts = 0;
  std::string AskPrintHeader() override {
    ++header_prompts;
    if (headers.empty()) return "1";
    std::string header = headers.front();
    headers.pop_front();
    return header;
  }

  // Every finished report handed over, with its title; each answers `print_failure`.
  struct PrintedDocument {
    std::string title;
    PageRecorder pages;
  };
  std::vector<PrintedDocument> printed;
  std::optional<Failure> print_failure;
  std::optional<Failure> PrintDocument(const PageRecorder& document,
                                       const std::string& title) override {
    printed.push_back({title, document});
    if (on_hand_over) on_hand_over();
    return print_failure;
  }
  // Runs as a report is handed over to be printed, previewed or saved (to look at the
  // screen at that moment).
  std::function<void()> on_hand_over;

  // Every report previewed, and every one saved as a PDF, with its title; each answers its
  // failure.
  std::vector<PrintedDocument> previewed;
  std::optional<Failure> preview_failure;
  std::optional<Failure> PreviewDocument(const PageRecorder& document,
                                         const std::string& title) override {
    previewed.push_back({title, document});
    if (on_hand_over) on_hand_over();
    return preview_failure;
  }
  std::vector<PrintedDocument> saved_as_pdf;
  std::optional<Failure> pdf_failure;
  std::optional<Failure> SaveDocumentAsPdf(const PageRecorder& document,
                                           const std::string& title) override {
    saved_as_pdf.push_back({title, document});
    if (on_hand_over) on_hand_over();
    return pdf_failure;
  }
};

struct FakeServices {
  FakeMessages messages;
  FakeFileDialogs files;
  FakeHelpViewer help;
  FakePrinterService printer;
  // The user's conventions as the environment gives them, as the program reads them.
  Services services{messages, files, help, printer, {UserNumberSymbols(), UserShortDateForm()}};
};

}  // namespace plenvora::ui::testing
