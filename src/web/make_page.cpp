// duskarn-page: writes the web page's index.html, the window built from the layout table with the
// starting character in it, and for the page's tests, what each control must look like.
// With --stylesheet it writes the page's stylesheet from its source with the table's measures in.
// With --explain it plays the driver's lines from standard input and prints every control's
// explanation in the state they leave, as its tooltip shows it, as one JSON object by element
// id; with --explain-complete, with every change a click would make listed.

#include "driver/json_writer.h"
#include "page_html.h"
#include "page_session.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

int explainAfterInput(duskarn::layout::ChangeDetail detail) {
    duskarn::web::PageSession session;
    for (std::string line; std::getline(std::cin, line);) session.play(line);
    std::string out;
    duskarn::JsonWriter json(out);
    json.beginObject();
    for (const duskarn::layout::Placed& p : duskarn::layout::readingOrder()) {
        const std::string id = duskarn::layout::controlId(p.control);
        json.key(id).string(session.explain(id, detail));
    }
    json.endObject();
    std::cout << out << '\n';
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const auto usage = [&](std::FILE* to) {
        std::fprintf(to,
                     "usage: %s PAGE.html [CONTROLS.json] | %s --stylesheet SOURCE OUT.css | "
                     "%s --explain | %s --explain-complete\n",
                     argv[0], argv[0], argv[0], argv[0]);
    };
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        usage(stdout);
        return 0;
    }
    if (argc == 2 && first == "--explain")
        return explainAfterInput(duskarn::layout::ChangeDetail::Short);
    if (argc == 2 && first == "--explain-complete")
        return explainAfterInput(duskarn::layout::ChangeDetail::Complete);
    const bool style = argc == 4 && first == "--stylesheet";
    // A word that looks like an option and is none is refused before any file is touched.
    bool stray = false;
    for (int i = style ? 2 : 1; i < argc; ++i) stray = stray || argv[i][0] == '-';
    if (stray || (!style && (argc < 2 || argc > 3))) {
        usage(stderr);
        return 2;
    }
    const auto write = [&](const char* path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
        out.close();
        if (!out) std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path);
        return static_cast<bool>(out);
    };
    if (style) {
        std::ifstream in(argv[2], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[2]);
            return 1;
        }
        const std::string source{std::istreambuf_iterator<char>(in), {}};
        try {
            return write(argv[3], duskarn::web::stylesheet(source)) ? 0 : 1;
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[2], e.what());
            return 1;
        }
    }
    if (!write(argv[1], duskarn::web::pageHtml())) return 1;
    if (argc == 3 && !write(argv[2], duskarn::web::layoutJson())) return 1;
    return 0;
}
