#pragma once
// Checks that a text holds, or lacks, a phrase. A failure names the phrase and shows where it
// stands, or the start of the text, never the whole of a long one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace duskarn::testing {

inline std::string excerpt(std::string_view text, std::size_t at = 0) {
    constexpr std::size_t kShown = 160;
    // Both ends on a character's first byte, so that no letter is printed half.
    const auto continuation = [&](std::size_t i) {
        return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    std::size_t from = at > kShown / 2 ? at - kShown / 2 : 0;
    while (continuation(from)) --from;
    std::size_t to = std::min(text.size(), from + kShown);
    while (continuation(to)) --to;
    const std::string shown(text.substr(from, to - from));
    return (from > 0 ? "…" : "") + shown + (to < text.size() ? "…" : "");
}

inline ::testing::AssertionResult holds(std::string_view text, std::string_view phrase) {
    if (text.find(phrase) != std::string_view::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << phrase << "\" is not in \"" << excerpt(text)
                                         << "\" (" << text.size() << " bytes)";
}

inline ::testing::AssertionResult lacks(std::string_view text, std::string_view phrase) {
    const std::size_t at = text.find(phrase);
    if (at == std::string_view::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << phrase << "\" stands at byte " << at << ": \"" << excerpt(text, at) << "\"";
}

} // namespace duskarn::testing
