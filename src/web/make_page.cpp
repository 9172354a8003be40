// duskarn-page: writes the web page's index.html, the window built from the layout table with the
// starting character in it, and for the page's tests, what each control must look like.

#include "page_html.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s PAGE.html [CONTROLS.json]\n", argv[0]);
        return 2;
    }
    const auto write = [&](const char* path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
        out.close();
        if (!out) std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path);
        return static_cast<bool>(out);
    };
    if (!write(argv[1], duskarn::web::pageHtml())) return 1;
    if (argc == 3 && !write(argv[2], duskarn::web::layoutJson())) return 1;
    return 0;
}
