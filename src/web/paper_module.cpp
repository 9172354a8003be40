// What the page puts on paper or side by side, as a WebAssembly module of its own that the page
// loads only when asked to print or compare (paper.h; wasm_calls.h says how the page calls it).

#include "paper.h"
#include "wasm_calls.h"

DUSKARN_CALL(playSheets, duskarn::web::playSheetsJson(input()))
DUSKARN_CALL(compare, duskarn::web::comparisonJson(input()))
// Rarely asked for, so carried here rather than on a first visit: a file's name, and "Másolat".
DUSKARN_CALL(fileName, duskarn::web::fileNameOf(input()))
DUSKARN_CALL(copy, duskarn::web::copyJson(input()))
