#pragma once
// What the files that write the page's document share: PageWriter, which writes it from top to
// bottom, one part per file (page_html.cpp the outline, page_head_and_bar.cpp the head, the menu
// and the bar, page_sheet.cpp the sheet's panels and the race group, page_dialogs.cpp the
// explanation, the end screen and the dialogs); the markup every part writes with; and the
// page's reading order, which page_layout_json.cpp gives the tests too.

#include "generator/generator.h"
#include "layout/explanations.h"
#include "layout/window_layout.h"
#include "sheet/sheet.h"

#include <string>
#include <string_view>
#include <vector>

namespace duskarn::web {

// Appends text with the characters that HTML reads as markup escaped, for element content and
// quoted attribute values alike.
void appendEscaped(std::string& out, std::string_view text);

void appendAttribute(std::string& out, std::string_view name, std::string_view value);

// Every control as the page reads it: the panels in the page's order, each one's controls in
// the window's reading order.
std::vector<layout::Placed> pageReadingOrder();

class PageWriter {
public:
    explicit PageWriter(const Generator& start) : start_(start), sheet_(start.sheet()) {}

    std::string write();

private:
    // page_head_and_bar.cpp
    void head();
    void menu();
    void bar();

    // page_sheet.cpp
    void sheet();
    void endRow(const layout::Placed& rowStart, std::string_view rowControls);
    void control(const layout::Placed& p, const layout::Rect& panel);
    void appendExplanation(const layout::Control& control, std::string_view attribute = "title");
    void raceGroup();

    // page_dialogs.cpp
    void explanation();
    void dialogs();

    const Generator& start_;
    const Sheet& sheet_;
    layout::Explainer explainer_;
    std::string out_;
};

} // namespace duskarn::web
