/*
 * Turns recorded pages into PDF bytes through a module opened at run time, and writes a printed
 * report as text or PDF. The module is looked up on the first PDF request, and the outcome, good
 * or bad, is kept for the process. RenderPdf lays C arrays that borrow their strings over the
 * recorded pages, then copies the rendered bytes before releasing them through the module's own
 * free function. WritePrintedReport turns a failure into an exit status.
 */
#include "cli/pdf_output.h"

#include <dlfcn.h>

#include <ostream>
#include <vector>

#include "pdf/pdf_module.h"

namespace plenvora::cli {
namespace {

// A null render marks the module as unusable, with the reason in error.
struct PdfModule {
  PlenvoraPdfRenderFn render = nullptr;
  PlenvoraPdfFreeFn free = nullptr;
  std::string error;
};

// Opened once and kept: unloading Qt inside a running process is not worth the risk.
const PdfModule& LoadPdfModule() {
  // The initialiser runs once, so a failed load is not tried again by later calls.
  static const PdfModule module = [] {
    PdfModule m;
    const std::string folder = ProgramFolder();
    std::vector<std::string> candidates;
    if (!folder.empty()) {
      candidates.push_back(folder + "/" + PLENVORA_PDF_MODULE_FILE);  // the build tree
#ifdef PLENVORA_PDF_MODULE_RELDIR
      candidates.push_back(folder + "/" PLENVORA_PDF_MODULE_RELDIR "/" PLENVORA_PDF_MODULE_FILE);
#endif
    }
    candidates.push_back(PLENVORA_PDF_MODULE_FILE);  // the library search path
    void* handle = nullptr;
    for (const std::string& path : candidates) {
      // RTLD_NOW makes an unresolved function fail here, while another candidate can still be
      // tried, instead of at a later call.
      handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle) break;
      const char* reason = dlerror();
      // Keeps the first failure's reason; later candidates do not overwrite it.
      if (m.error.empty() && reason) m.error = reason;
    }
    if (!handle) return m;
    m.render = reinterpret_cast<PlenvoraPdfRenderFn>(dlsym(handle, PLENVORA_PDF_RENDER_SYMBOL));
    m.free = reinterpret_cast<PlenvoraPdfFreeFn>(dlsym(handle, PLENVORA_PDF_FREE_SYMBOL));
    if (!m.render || !m.free) {
      // RenderPdf tests render alone, so it is cleared even when only free was missing.
      m.render = nullptr;
      m.error = std::string(PLENVORA_PDF_MODULE_FILE) + " is not the PDF module";
    } else {
      // Drops the reason left by a candidate that failed before this one opened.
      m.error.clear();
    }
    return m;
  }();
  return module;
}

// Borrows the name's characters, so the font must outlive the result.
PlenvoraPdfFont ToCFont(const PrintFont& font) {
  return PlenvoraPdfFont{font.name.c_str(), font.point_size, font.bold ? 1 : 0};
}

}  // namespace

std::optional<std::string> RenderPdf(const PageRecorder& recorder, const std::string& title,
                                     std::string& error) {
  const PdfModule& module = LoadPdfModule();
  if (!module.render) {
    error = "PDF output is not available: " + module.error;
    return std::nullopt;
  }
  // The C document points into `pages`, which lives until the module has finished.
  const std::vector<PrintedPage> pages = recorder.Pages();
  std::vector<std::vector<PlenvoraPdfSegment>> segments;
  std::vector<std::vector<PlenvoraPdfLine>> lines(pages.size());
  std::vector<PlenvoraPdfPage> c_pages;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const PrintedLine& line : pages[p].lines) {
      // Growing segments moves the inner vectors but not their heap arrays, so pointers already
      // stored in lines stay valid. Each inner vector is filled before its data() is taken, since
      // a push_back could reallocate it.
      auto& line_segments = segments.emplace_back();
      for (const PrintedSegment& s : line.segments)
        line_segments.push_back({s.column, s.text.data(), s.text.size(), ToCFont(s.font)});
      lines[p].push_back({line_segments.data(), line_segments.size(), ToCFont(line.font)});
    }
    c_pages.push_back({lines[p].data(), lines[p].size()});
  }
  const PlenvoraPdfDocument document{PLENVORA_PDF_ABI, title.c_str(), c_pages.data(),
                                     c_pages.size()};
  unsigned char* bytes = nullptr;
  std::size_t length = 0;
  if (module.render(&document, &bytes, &length) != 0) {
    error = "the PDF could not be rendered";
    return std::nullopt;
  }
  // Copied by length, so zero bytes inside the PDF are kept.
  std::string pdf(reinterpret_cast<const char*>(bytes), length);
  module.free(bytes);
  return pdf;
}

int WritePrintedReport(const CommonOptions& common, const PageRecorder& pages, bool cancelled,
                       const std::string& title, Io& io) {
  if (cancelled) return 0;
  if (common.format == "pdf") {
    std::string error;
    const std::optional<std::string> pdf = RenderPdf(pages, title, error);
    if (!pdf) {
      io.err << "plenvora-calc: " << error << "\n";
      return 1;
    }
    return WriteResult(common, *pdf, io.out, io.err) ? 0 : 1;
  }
  return WriteResult(common, pages.ToReportText(), io.out, io.err) ? 0 : 1;
}

}  // namespace plenvora::cli
