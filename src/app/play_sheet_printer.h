#pragma once
// Paints the sheets to play from (layout/play_sheet.h), one A4 page each: on the printer the
// system's print dialog chose, or into a PDF file. `duskarn --pdf` writes one without a display.

#include "layout/play_sheet.h"

#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace duskarn::app {

// Paints the pages on the device, one each, scaled to the width of its paper (A4 for a PDF);
// false when the device would not be painted on.
bool paintPlaySheets(QPagedPaintDevice& device, const std::vector<layout::PrintedPage>& pages);

// Writes the pages as a PDF file, whole or not at all: "", or what went wrong, in Hungarian.
QString writePlaySheetsPdf(const QString& path, const std::vector<layout::PrintedPage>& pages);

// `duskarn --pdf OUT.pdf FILE|LINK...`: one page per character, written only when every input
// opens. Returns the program's exit status: 0, 1 when an input or the file is refused (nothing
// is written), 2 for a wrong command line.
int runPdfCommand(int argc, char* argv[]);

} // namespace duskarn::app
