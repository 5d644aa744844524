/* The PDF renderer as a loadable module: plenvora-calc opens it only when a PDF is asked
 * for, so that its other formats never load Qt's GUI libraries. Plain C, so the two sides
 * share no C++ type and no Qt header.
 *
 * The document is the recorded pages of a report: each line a list of texts at character
 * columns, each text and each line end with its font. Texts are UTF-8 and contain no line
 * breaks. The module paints them exactly as the desktop program paints a printout. */
#ifndef PLENVORA_PDF_MODULE_H
#define PLENVORA_PDF_MODULE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PLENVORA_PDF_ABI 1
#define PLENVORA_PDF_MODULE_FILE "plenvora_pdf.so"
#define PLENVORA_PDF_RENDER_SYMBOL "plenvora_pdf_render"
#define PLENVORA_PDF_FREE_SYMBOL "plenvora_pdf_free"

typedef struct {
  const char* name; /* empty or NULL: the printer's standard font */
  int point_size;
  int bold;
} PlenvoraPdfFont;

typedef struct {
  int column; /* 1 = the first character of the line */
  const char* text;
  size_t length; /* bytes */
  PlenvoraPdfFont font;
} PlenvoraPdfSegment;

typedef struct {
  const PlenvoraPdfSegment* segments;
  size_t segment_count;
  PlenvoraPdfFont font; /* in effect when the line ended: its height */
} PlenvoraPdfLine;

typedef struct {
  const PlenvoraPdfLine* lines;
  size_t line_count;
} PlenvoraPdfPage;

typedef struct {
  int abi; /* PLENVORA_PDF_ABI */
  const char* title;
  const PlenvoraPdfPage* pages;
  size_t page_count;
} PlenvoraPdfDocument;

/* Renders the document as a PDF in memory. 0 on success, with *pdf (free it with
 * plenvora_pdf_free) and *pdf_length set; otherwise nonzero and nothing allocated:
 * 1 wrong abi, 2 rendering failed. */
typedef int (*PlenvoraPdfRenderFn)(const PlenvoraPdfDocument* document, unsigned char** pdf,
                                   size_t* pdf_length);
typedef void (*PlenvoraPdfFreeFn)(unsigned char* pdf);

int plenvora_pdf_render(const PlenvoraPdfDocument* document, unsigned char** pdf,
                        size_t* pdf_length);
void plenvora_pdf_free(unsigned char* pdf);

#ifdef __cplusplus
}
#endif

#endif
