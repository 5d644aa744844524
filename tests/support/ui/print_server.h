#pragma once
// A print server of the test's own: cupsd started on a private configuration (its own
// server root, spool and log folders, a Unix socket in a temporary folder) with queues that
// print into files, so a test can print for real and look at the job. CUPS_SERVER points
// at it while the object lives; every queue passes the PDF through unchanged and declares a
// paper (Letter or A4) with the margins of a typical laser printer (18 pt at the sides,
// 36 pt at top and bottom).
//
//   PrintServer server({{"office", "Letter"}});
//   QVERIFY2(server.started(), qPrintable(server.log()));

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace plenvora::ui::testing {

class PrintServer {
 public:
  struct Queue {
    QString name;
    QString paper = "Letter";  // "Letter" or "A4": the queue's default paper
  };
  // The first queue is the server's default printer. No queues: a server without printers.
  // `directives` are further cupsd.conf lines ("LimitRequestBody 4096\n").
  explicit PrintServer(const QList<Queue>& queues, const QByteArray& directives = {});
  ~PrintServer();
  PrintServer(const PrintServer&) = delete;
  PrintServer& operator=(const PrintServer&) = delete;

  bool started() const { return started_; }
  QString log() const;                            // the server's error log
  QString OutputOf(const QString& queue) const;   // the file the queue prints into
  // Runs one of CUPS' command-line tools against this server ("cupsreject", "lpstat", ...);
  // its standard output, or a null string when it failed.
  QString Run(const QString& tool, const QStringList& arguments) const;
  // The values of one attribute of a job ("media" of job 1), or of a queue
  // ("media-supported" of "office"), as the server reports them.
  QStringList JobAttribute(int job_id, const char* name) const;
  QStringList PrinterAttribute(const QString& queue, const char* name) const;
  // Waits until no job is left pending or printing; false after `ms`.
  bool WaitUntilIdle(int ms = 10000) const;
  void Pause();   // SIGSTOP: the server keeps its socket but answers nothing
  void Resume();  // SIGCONT

 private:
  QStringList Attribute(int operation, const char* uri_name, const QByteArray& uri,
                        const char* name) const;

  QTemporaryDir dir_;
  QProcess cupsd_;
  QByteArray previous_server_;
  bool had_server_ = false;
  bool started_ = false;
};

}  // namespace plenvora::ui::testing
