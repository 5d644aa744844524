#include "platform/ui/print_module/cups_printer.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace plenvora::ui {
namespace {

using Clock = std::chrono::steady_clock;

// How long a silent connection is left before the deadline is checked again.
constexpr double kPollSeconds = 0.2;
// The most a connection may take to be made.
constexpr int kConnectMilliseconds = 3000;

struct Budget {
  PrintDeadline deadline;
  const std::atomic<bool>* abandon;
  bool Over() const { return abandon->load() || Clock::now() >= deadline; }
};

// libcups asks this each time a connection has been silent for kPollSeconds: 1 waits on.
int KeepWaiting(http_t*, void* data) { return static_cast<const Budget*>(data)->Over() ? 0 : 1; }

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

Http Connect(Budget& budget) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(budget.deadline -
                                                                          Clock::now());
  const int msec = static_cast<int>(std::clamp<long long>(left.count(), 1, kConnectMilliseconds));
  int cancel = 0;
  Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, msec,
                         &cancel));
  if (http) httpSetTimeout(http.get(), kPollSeconds, KeepWaiting, &budget);
  return http;
}

struct DestsFree {
  int count = 0;
  void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};

std::string_view Option(const cups_dest_t& dest, const char* name) {
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  return value ? value : "";
}

// The paper's short common name where it has one ("Letter", "A4"; libcups without its
// translations would say "8.5 x 11\""), else the printer's own name for it.
std::string PaperLabel(const char* media, const char* localized) {
  if (pwg_media_t* pwg = pwgMediaForPWG(media); pwg && pwg->ppd) return pwg->ppd;
  return localized && *localized ? localized : media;
}

PrinterPaper PaperOfSize(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, cups_size_t size) {
  return PrinterPaper{size.width / 100.0,
                      size.length / 100.0,
                      size.left / 100.0,
                      size.right / 100.0,
                      size.top / 100.0,
                      size.bottom / 100.0,
                      size.media,
                      PaperLabel(size.media, cupsLocalizeDestMedia(http, dest, info, 0, &size))};
}

struct DestInfoFree {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

// The printer's default paper: its name from the user's options or the printer's
// defaults, its size and margins from what the printer's driver says of it; else the size
// the name stands for. (cupsGetDestMediaDefault alone would answer Letter for a printer
// whose driver names its default only in its PPD.)
std::optional<PrinterPaper> DefaultPaper(http_t* http, cups_dest_t* dest, cups_dinfo_t* info) {
  std::string media(Option(*dest, "media"));
  if (info) {
    if (media.empty()) {
      if (ipp_attribute_t* attr = cupsFindDestDefault(http, dest, info, "media"))
        if (const char* name = ippGetString(attr, 0, nullptr)) media = name;
    }
    cups_size_t size{};
    const bool found =
        media.empty() ? cupsFindDestDefault(http, dest, info, "media-col") != nullptr &&
                            cupsGetDestMediaDefault(http, dest, info, 0, &size) != 0
                      : cupsGetDestMediaByName(http, dest, info, media.c_str(), 0, &size) != 0;
    if (found && size.width > 0 && size.length > 0)
      return PaperOfSize(http, dest, info, size);
  }
  if (media.empty()) return std::nullopt;
  pwg_media_t* pwg = pwgMediaForPWG(media.c_str());
  if (!pwg) pwg = pwgMediaForLegacy(media.c_str());
  if (!pwg) pwg = pwgMediaForPPD(media.c_str());
  if (!pwg || pwg->width <= 0 || pwg->length <= 0) return std::nullopt;
  PrinterPaper paper;
  paper.width_mm = pwg->width / 100.0;
  paper.height_mm = pwg->length / 100.0;
  paper.media = pwg->pwg ? pwg->pwg : media;
  paper.label = PaperLabel(paper.media.c_str(), nullptr);
  return paper;
}

// The media the printer lists, each name once.
std::vector<PrinterPaper> Papers(http_t* http, cups_dest_t* dest, cups_dinfo_t* info,
                                 const Budget& budget) {
  std::vector<PrinterPaper> papers;
  if (!info) return papers;
  const int count = cupsGetDestMediaCount(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
  for (int i = 0; i < count && !budget.Over(); ++i) {
    cups_size_t size{};
    if (!cupsGetDestMediaByIndex(http, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size) ||
        size.width <= 0 || size.length <= 0)
      continue;
    const bool listed = std::any_of(papers.begin(), papers.end(), [&](const PrinterPaper& paper) {
      return paper.media == size.media;
    });
    if (!listed) papers.push_back(PaperOfSize(http, dest, info, size));
  }
  return papers;
}

// Create-Job on `http` alone. (cupsCreateJob first looks the printer up again and, when
// that fails, asks the server once more on a connection of its own that waits a minute.)
int CreateJob(http_t* http, const std::string& printer, const std::string& title,
              int option_count, cups_option_t* options) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", printer.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  cupsEncodeOptions2(request, option_count, options, IPP_TAG_OPERATION);
  cupsEncodeOptions2(request, option_count, options, IPP_TAG_JOB);
  ipp_t* response = cupsDoRequest(http, request, "/");  // frees the request
  int job = 0;
  if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE)
    if (ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER))
      job = ippGetInteger(id, 0);
  ippDelete(response);
  return job;
}

}  // namespace

PrinterAnswer AskPrinter(const std::string& name, PrintDeadline deadline,
                         const std::atomic<bool>& abandon) {
  Budget budget{deadline, &abandon};
  PrinterAnswer result;
  Http http = Connect(budget);
  if (!http) {
    result.state = budget.Over() ? PrinterState::kNoAnswer : PrinterState::kNoPrintServer;
    return result;
  }
  std::unique_ptr<cups_dest_t, DestsFree> dest(
      cupsGetNamedDest(http.get(), name.empty() ? nullptr : name.c_str(), nullptr), DestsFree{1});
  if (!dest && name.empty() && !budget.Over()) {
    // No default set: the first printer the server lists.
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    std::unique_ptr<cups_dest_t, DestsFree> all(dests, DestsFree{count});
    if (count > 0 && !budget.Over())
      dest.reset(cupsGetNamedDest(http.get(), dests[0].name, dests[0].instance));
  }
  if (budget.Over()) {
    result.state = PrinterState::kNoAnswer;
    return result;
  }
  if (!dest) {
    result.state = PrinterState::kNoPrinter;
    return result;
  }
  result.name = dest->name;
  // A stopped (paused) queue still takes jobs and prints them once it is resumed, as every
  // other program's printout waits there; only a queue that rejects jobs refuses the report.
  const bool accepting = Option(*dest, "printer-is-accepting-jobs") != "false";
  result.state = accepting ? PrinterState::kReady : PrinterState::kRefusing;
  const DestInfo info(cupsCopyDestInfo(http.get(), dest.get()));
  result.paper = DefaultPaper(http.get(), dest.get(), info.get());
  result.papers = Papers(http.get(), dest.get(), info.get(), budget);
  if (budget.Over()) result.state = PrinterState::kNoAnswer;
  return result;
}

PrinterList ListPrinters(PrintDeadline deadline, const std::atomic<bool>& abandon) {
  Budget budget{deadline, &abandon};
  PrinterList result;
  Http http = Connect(budget);
  if (!http) {
    result.state = budget.Over() ? PrinterState::kNoAnswer : PrinterState::kNoPrintServer;
    return result;
  }
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(http.get(), &dests);
  std::unique_ptr<cups_dest_t, DestsFree> all(dests, DestsFree{count});
  if (budget.Over()) {
    result.state = PrinterState::kNoAnswer;
    return result;
  }
  // The user's instances of a printer (lpoptions) are that printer once.
  for (int i = 0; i < count; ++i) {
    if (std::find(result.names.begin(), result.names.end(), dests[i].name) == result.names.end())
      result.names.emplace_back(dests[i].name);
    if (dests[i].is_default && result.default_name.empty()) result.default_name = dests[i].name;
  }
  if (result.names.empty()) {
    result.state = PrinterState::kNoPrinter;
    return result;
  }
  // No default set: the first printer, as AskDefaultPrinter takes it.
  if (result.default_name.empty()) result.default_name = result.names.front();
  result.state = PrinterState::kReady;
  return result;
}

JobOutcome SendPdfJob(const std::string& printer, const std::string& title,
                      const std::string& media, std::string_view pdf, PrintDeadline deadline,
                      const std::atomic<bool>& abandon) {
  Budget budget{deadline, &abandon};
  Http http = Connect(budget);
  if (!http) return budget.Over() ? JobOutcome::kNoAnswer : JobOutcome::kRefused;
  int option_count = 0;
  cups_option_t* options = nullptr;
  if (!media.empty()) option_count = cupsAddOption("media", media.c_str(), 0, &options);
  const int job = CreateJob(http.get(), printer, title, option_count, options);
  cupsFreeOptions(option_count, options);
  if (job <= 0) return budget.Over() ? JobOutcome::kNoAnswer : JobOutcome::kRefused;

  bool sent = cupsStartDocument(http.get(), printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF,
                                1) == HTTP_STATUS_CONTINUE;
  if (sent)
    sent = cupsWriteRequestData(http.get(), pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
  // The server's answer to the whole document: only then is the job really there.
  if (sent) sent = cupsFinishDocument(http.get(), printer.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
  if (sent && !budget.Over()) return JobOutcome::kSent;

  // The rest of a created job is not printed: cancel it, on a fresh connection with a
  // moment of its own, since the old one may be stuck mid-request.
  const std::atomic<bool> keep{false};
  Budget cancel_budget{Clock::now() + std::chrono::seconds(1), &keep};
  Http again = Connect(cancel_budget);
  if (again) cupsCancelJob2(again.get(), printer.c_str(), job, 0);
  return JobOutcome::kBroken;
}

// A socket path that cannot exist: /dev/null is no folder.
NoPrintServerOnThisThread::NoPrintServerOnThisThread() { cupsSetServer("/dev/null/no-server"); }
// Back to libcups' own choice (CUPS_SERVER, client.conf, the local server).
NoPrintServerOnThisThread::~NoPrintServerOnThisThread() { cupsSetServer(nullptr); }

}  // namespace plenvora::ui
