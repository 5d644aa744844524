// The yardstick for the PDF report's speed: about the least work that makes the same pages.
// Reads a report as `plenvora-calc ... --format report` writes it (pages begun by a form
// feed) and writes a PDF of it: base-14 Courier 10 point (no font to embed, 0.6 em a
// character like the printer's standard font), A4 with the printout's quarter-inch margins
// and line pitch, one deflated content stream per page.
//
//   bench_minimal_pdf < report.txt > report.pdf

#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kPageWidth = 595.276, kPageHeight = 841.89;  // A4 in points
constexpr double kMargin = 18;
constexpr double kLinePitch = 11.33;  // Liberation Mono 10 point: ascent + descent
constexpr double kAscent = 8.33;

// UTF-8 to the font's WinAnsi bytes, escaped for a PDF string (Latin-1 only; the rest '?').
void AppendPdfString(std::string& out, const std::string& line) {
  out += '(';
  for (std::size_t i = 0; i < line.size(); ++i) {
    unsigned int c = static_cast<unsigned char>(line[i]);
    if (c >= 0x80) {
      unsigned int code = '?';
      if ((c & 0xE0) == 0xC0 && i + 1 < line.size()) {
        code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(line[i + 1]) & 0x3F);
        ++i;
        if (code > 0xFF) code = '?';
      } else {
        while (i + 1 < line.size() && (static_cast<unsigned char>(line[i + 1]) & 0xC0) == 0x80) ++i;
      }
      c = code;
    }
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += static_cast<char>(c);
  }
  out += ')';
}

std::string Deflate(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size,
            reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
            Z_DEFAULT_COMPRESSION);
  out.resize(size);
  return out;
}

}  // namespace

int main() {
  std::string text;
  char chunk[65536];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0;) text.append(chunk, got);
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (const char c : text) {
    if (c == '\f') {
      pages.emplace_back();
    } else if (c == '\n') {
      pages.back().push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) pages.back().push_back(line);

  // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content for each page.
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  const auto begin_object = [&] {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n";
  };
  char number[64];
  begin_object();
  pdf += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
  begin_object();
  pdf += "<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [";
  for (std::size_t p = 0; p < pages.size(); ++p) pdf += " " + std::to_string(4 + 2 * p) + " 0 R";
  std::snprintf(number, sizeof number, "%.3f %.3f", kPageWidth, kPageHeight);
  pdf += " ] /MediaBox [0 0 " + std::string(number) + "] >>\nendobj\n";
  begin_object();
  pdf += "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>\nendobj\n";
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::string content = "BT\n/F1 10 Tf\n";
    // The ' operator moves down a line before it shows one: start a line above the first.
    std::snprintf(number, sizeof number, "%.2f TL\n%.2f %.2f Td\n", kLinePitch, kMargin,
                  kPageHeight - kMargin - kAscent + kLinePitch);
    content += number;
    for (const std::string& l : pages[p]) {
      AppendPdfString(content, l);
      content += "'\n";  // next line, then show
    }
    content += "ET\n";
    const std::string packed = Deflate(content);
    begin_object();
    pdf += "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 3 0 R >> >> /Contents " +
           std::to_string(5 + 2 * p) + " 0 R >>\nendobj\n";
    begin_object();
    pdf += "<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode >>\nstream\n";
    pdf += packed;
    pdf += "\nendstream\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    std::snprintf(number, sizeof number, "%010zu 00000 n \n", offset);
    pdf += number;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  std::fwrite(pdf.data(), 1, pdf.size(), stdout);
  return 0;
}
