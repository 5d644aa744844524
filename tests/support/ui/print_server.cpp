/*
 * Builds a CUPS configuration in a temporary folder, launches cupsd on it and polls until the
 * scheduler answers. The constructor works in a fixed order (folders, configuration files,
 * CUPS_SERVER, process) and leaves started_ false when a step fails. Afterwards the server is
 * questioned in two ways, both through the socket in that folder: Run starts command-line tools,
 * and Attribute sends IPP requests through libcups. Pause, Resume and the destructor control the
 * daemon by signals, so they depend on cupsd_ being the daemon itself.
 */
#include "support/ui/print_server.h"

#include <signal.h>
#include <unistd.h>

#include <cups/cups.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

namespace plenvora::ui::testing {
namespace {

// A short write counts as a failure as well as a failed open. The file closes when the function
// returns, so its buffered bytes are out before cupsd is started to read them.
bool WriteFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A PDF printer as drivers describe one. gziptoany hands the document on unchanged (a
// queue without any filter would print nothing into a file).
QByteArray Ppd(const QString& paper) {
  // The name becomes the default in four places below, so it must match one of the declared
  // choices, Letter or A4.
  const QByteArray def = paper.toLatin1();
  // Sizes are in points. An imageable area lists left, bottom, right and top edges: for Letter 612
  // - 18 = 594 and 792 - 36 = 756, for A4 595 - 18 = 577 and 842 - 36 = 806.
  return "*PPD-Adobe: \"4.3\"\n"
         "*FormatVersion: \"4.3\"\n"
         "*FileVersion: \"1.0\"\n"
         "*LanguageVersion: English\n"
         "*LanguageEncoding: ISOLatin1\n"
         "*PCFileName: \"TESTPDF.PPD\"\n"
         "*Manufacturer: \"Test\"\n"
         "*Product: \"(Test PDF)\"\n"
         "*ModelName: \"Test PDF printer\"\n"
         "*ShortNickName: \"Test PDF printer\"\n"
         "*NickName: \"Test PDF printer\"\n"
         "*PSVersion: \"(3010.000) 0\"\n"
         "*LanguageLevel: \"3\"\n"
         "*ColorDevice: False\n"
         "*DefaultColorSpace: Gray\n"
         "*FileSystem: False\n"
         "*Throughput: \"1\"\n"
         "*TTRasterizer: Type42\n"
         "*cupsFilter2: \"application/pdf application/pdf 0 gziptoany\"\n"
         "*OpenUI *PageSize: PickOne\n"
         "*OrderDependency: 10 AnySetup *PageSize\n"
         "*DefaultPageSize: " + def + "\n"
         "*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
         "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
         "*CloseUI: *PageSize\n"
         "*OpenUI *PageRegion: PickOne\n"
         "*OrderDependency: 10 AnySetup *PageRegion\n"
         "*DefaultPageRegion: " + def + "\n"
         "*PageRegion Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
         "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
         "*CloseUI: *PageRegion\n"
         "*DefaultImageableArea: " + def + "\n"
         "*ImageableArea Letter/US Letter: \"18 36 594 756\"\n"
         "*ImageableArea A4/A4: \"18 36 577 806\"\n"
         "*DefaultPaperDimension: " + def + "\n"
         "*PaperDimension Letter/US Letter: \"612 792\"\n"
         "*PaperDimension A4/A4: \"595 842\"\n";
}

}  // namespace

// Failures are not thrown: the constructor returns early, and the caller learns of it from
// started().
PrintServer::PrintServer(const QList<Queue>& queues, const QByteArray& directives) {
  if (!dir_.isValid()) return;
  const QString root = dir_.path();
  for (const char* sub : {"spool", "tmp", "cache", "state", "log", "ppd", "out"})
    QDir(root).mkpath(sub);
  // Decides two things that belong together: the opened folder permissions and the User and Group
  // lines below.
  const bool as_root = geteuid() == 0;
  // Root's cupsd runs its filters as lp; they and the server reach the folders through it.
  if (as_root) QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther);
  const QByteArray r = root.toUtf8();
  // CUPS refuses file: devices unless FileDevice is on, and the queues below print into files. The
  // remaining paths keep spool, logs and state out of the system's own folders.
  QByteArray files = "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nTempDir " + r +
                     "/tmp\nCacheDir " + r + "/cache\nStateDir " + r + "/state\nErrorLog " + r +
                     "/log/error_log\nAccessLog " + r + "/log/access_log\nPageLog " + r +
                     "/log/page_log\nFileDevice Yes\nSandboxing Relaxed\n";
  if (as_root) files += "User lp\nGroup lp\nSystemGroup root\n";
  // Listening on the socket alone takes no TCP port, so servers of parallel tests do not collide.
  // The open policy lets tools such as cupsreject work without a password. The caller's directives
  // follow the closed sections and are thus read as top-level lines.
  const QByteArray daemon = "Listen " + r + "/cups.sock\nBrowsing No\nLogLevel info\n"
                            "WebInterface No\nDefaultAuthType None\nPreserveJobFiles Yes\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                            "    Allow all\n  </Limit>\n</Policy>\n" + directives;
  QByteArray printers;
  for (int i = 0; i < queues.size(); ++i) {
    const QByteArray name = queues[i].name.toUtf8();
    printers += (i == 0 ? "<DefaultPrinter " : "<Printer ") + name + ">\nDeviceURI file://" +
                OutputOf(queues[i].name).toUtf8() +
                "\nState Idle\nAccepting Yes\nShared No\n" +
                (i == 0 ? "</DefaultPrinter>\n" : "</Printer>\n");
    // cupsd finds a queue's PPD by name in the ppd folder under its ServerRoot, so file and queue
    // must be called the same.
    if (!WriteFile(root + "/ppd/" + queues[i].name + ".ppd", Ppd(queues[i].paper))) return;
  }
  if (!WriteFile(root + "/cups-files.conf", files) || !WriteFile(root + "/cupsd.conf", daemon) ||
      !WriteFile(root + "/printers.conf", printers))
    return;

  // The flag tells an unset variable from one set to an empty value; the saved bytes are empty in
  // both cases.
  had_server_ = qEnvironmentVariableIsSet("CUPS_SERVER");
  previous_server_ = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", (root + "/cups.sock").toUtf8());
  cupsSetServer(nullptr);  // libcups keeps the server it read per thread: read it again
  // With the channels merged, log() gets cupsd's error output from the same readAll as its
  // standard output.
  cupsd_.setProcessChannelMode(QProcess::MergedChannels);
  // -f keeps cupsd in the foreground. Otherwise it would fork and the started process would end,
  // leaving cupsd_ with no daemon to watch or signal.
  cupsd_.start("cupsd", {"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
  if (!cupsd_.waitForStarted(5000)) return;
  // A started process does not yet answer on its socket, so lpstat is asked about every 50 ms. A
  // failed lpstat gives a null string, which does not contain the text, and the loop goes on.
  QDeadlineTimer limit(15000);
  while (!limit.hasExpired() && cupsd_.state() == QProcess::Running) {
    if (Run("lpstat", {"-r"}).contains("scheduler is running")) {
      started_ = true;
      return;
    }
    QThread::msleep(50);
  }
}

PrintServer::~PrintServer() {
  if (cupsd_.state() != QProcess::NotRunning) {
    // A stopped process does not act on SIGTERM until it continues; after a Pause, terminate would
    // otherwise run into the timeout. The folder is removed later, since dir_ is declared before
    // cupsd_ and so destroyed after it.
    Resume();
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(5000)) {
      cupsd_.kill();
      cupsd_.waitForFinished(5000);
    }
  }
  if (had_server_)
    qputenv("CUPS_SERVER", previous_server_);
  else
    qunsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}

QString PrintServer::log() const {
  QFile file(dir_.filePath("log/error_log"));
  const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : "";
  // readAll consumes what it returns: a second call repeats the error log file but not the process
  // output already handed out. It also changes the QProcess, hence the cast in a const method.
  return text + QString::fromUtf8(const_cast<QProcess&>(cupsd_).readAll());
}

// The constructor writes this same path into the queue's DeviceURI, so the two cannot drift apart.
QString PrintServer::OutputOf(const QString& queue) const {
  return dir_.filePath("out/" + queue + ".pdf");
}

QString PrintServer::Run(const QString& tool, const QStringList& arguments) const {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("CUPS_SERVER", dir_.filePath("cups.sock"));
  process.setProcessEnvironment(environment);
  process.start(tool, arguments);
  // A tool that cannot start, takes over 10 seconds, crashes or exits with a nonzero code gives a
  // null string. WaitUntilIdle relies on telling that from empty output.
  if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return {};
  const QString out = QString::fromUtf8(process.readAllStandardOutput());
  return out.isNull() ? QString("") : out;  // empty, not null: the tool succeeded
}

QStringList PrintServer::JobAttribute(int job_id, const char* name) const {
  // The host in the URI only names the job for the server; the connection itself goes through the
  // socket.
  return Attribute(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri",
                   "ipp://localhost/jobs/" + QByteArray::number(job_id), name);
}

QStringList PrintServer::PrinterAttribute(const QString& queue, const char* name) const {
  return Attribute(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri",
                   "ipp://localhost/printers/" + queue.toUtf8(), name);
}

QStringList PrintServer::Attribute(int operation, const char* uri_name, const QByteArray& uri,
                                   const char* name) const {
  QStringList values;
  // A host name beginning with a slash makes libcups open a Unix socket, for which the port is not
  // used. The 5000 ms limit applies to connecting.
  http_t* http = httpConnect2(dir_.filePath("cups.sock").toUtf8().constData(), ippPort(), nullptr,
                              AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
  if (!http) return values;
  ipp_t* request = ippNewRequest(static_cast<ipp_op_t>(operation));
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uri_name, nullptr, uri.constData());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               name);
  // cupsDoRequest frees the request, so only the response is deleted here.
  if (ipp_t* response = cupsDoRequest(http, request, "/")) {
    if (ipp_attribute_t* attr = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
      char text[4096];
      ippAttributeString(attr, text, sizeof text);
      // Several values arrive as one comma-separated text: "a4,letter" becomes two entries. The
      // list stays empty when there is no connection, no response or no such attribute.
      values = QString::fromUtf8(text).split(',');
    }
    ippDelete(response);
  }
  httpClose(http);
  return values;
}

bool PrintServer::WaitUntilIdle(int ms) const {
  QDeadlineTimer limit(ms);
  // The limit is checked between rounds only, so a slow lpstat can stretch the wait beyond `ms`;
  // with 0 the result is false without asking.
  while (!limit.hasExpired()) {
    const QString jobs = Run("lpstat", {"-o"});
    // Null means that lpstat failed and says nothing about jobs; only a successful, blank listing
    // counts as idle.
    if (!jobs.isNull() && jobs.trimmed().isEmpty()) return true;
    QThread::msleep(50);
  }
  return false;
}

void PrintServer::Pause() {
  // The state check matters: processId() is 0 without a process, and kill(0, ...) would stop the
  // test's own process group.
  if (cupsd_.state() == QProcess::Running) ::kill(static_cast<pid_t>(cupsd_.processId()), SIGSTOP);
}

void PrintServer::Resume() {
  // SIGCONT does nothing to a daemon that is not stopped, so the destructor can call this without
  // knowing whether Pause came before.
  if (cupsd_.state() == QProcess::Running) ::kill(static_cast<pid_t>(cupsd_.processId()), SIGCONT);
}

}  // namespace plenvora::ui::testing
