#include "character_input.h"

#include "character_link.h"
#include "character_text.h"

#include <array>

namespace duskarn {
namespace {

constexpr std::string_view kLinkKey = "k=";
constexpr std::string_view kSpaces = " \t\r\n";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// What a chat or a sentence puts around a link: brackets, quotes and the punctuation that ends a
// sentence. A link itself never ends in one (its last token is its check), nor begins with one.
constexpr std::string_view kAfterLink = ".,;:!?)]}>\"'";
constexpr std::string_view kBeforeLink = "([{<\"'";
constexpr std::array<std::string_view, 6> kQuotes = {"\u201D", "\u2019", "\u00BB",
                                                     "\u201C", "\u2018", "\u00AB"};

// A link as it was pasted, without what stands around it.
std::string_view linkAlone(std::string_view link) {
    link = trimmed(link);
    for (bool cut = true; cut && !link.empty();) {
        cut = false;
        if (kAfterLink.find(link.back()) != std::string_view::npos) {
            link.remove_suffix(1);
            cut = true;
        }
        if (!link.empty() && kBeforeLink.find(link.front()) != std::string_view::npos) {
            link.remove_prefix(1);
            cut = true;
        }
        for (const std::string_view quote : kQuotes) {
            if (link.ends_with(quote)) {
                link.remove_suffix(quote.size());
                cut = true;
            }
            if (link.starts_with(quote)) {
                link.remove_prefix(quote.size());
                cut = true;
            }
        }
    }
    return link;
}

// The part of a link the page reads: after its '#', or the whole of a bare fragment.
std::string_view fragmentOf(std::string_view link) {
    link = linkAlone(link);
    const std::size_t hash = link.find('#');
    return hash == std::string_view::npos ? link : link.substr(hash + 1);
}

} // namespace

bool isCharacterLink(std::string_view input) {
    input = trimmed(input);
    return input.find('\n') == std::string_view::npos && fragmentOf(input).starts_with(kLinkKey);
}

std::vector<std::string_view> characterInputs(std::string_view whole) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    std::string_view input = whole;
    if (input.starts_with(kBom)) input.remove_prefix(kBom.size());
    std::vector<std::string_view> found;
    // Texts one after another: each begins at its first line.
    const std::string_view header = kCharacterHeader;
    if (trimmed(input).starts_with(header)) {
        std::size_t start = input.find(header);
        while (start != std::string_view::npos) {
            std::size_t next = input.find(header, start + header.size());
            while (next != std::string_view::npos && input[next - 1] != '\n')
                next = input.find(header, next + header.size());
            found.push_back(input.substr(start, next == std::string_view::npos ? next : next - start));
            start = next;
        }
        return found;
    }
    // Links among other words, a line or a blank apart.
    for (std::size_t at = 0; at < input.size();) {
        const std::size_t begin = input.find_first_not_of(kSpaces, at);
        if (begin == std::string_view::npos) break;
        const std::size_t end = input.find_first_of(kSpaces, begin);
        const std::string_view word = input.substr(begin, end - begin);
        if (isCharacterLink(word)) found.push_back(word);
        at = end;
    }
    if (found.empty()) found.push_back(whole);
    return found;
}

bool isCharacterInput(std::string_view input) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (input.starts_with(kBom)) input.remove_prefix(kBom.size());
    return input.starts_with("# Duskarn") || isCharacterLink(input);
}

std::string characterTextOf(std::string_view input, std::string& text) {
    if (!isCharacterLink(input)) {
        text.assign(input);
        return {};
    }
    return textOfFragment(fragmentOf(trimmed(input)), text);
}

std::string openCharacterLink(Generator& generator, std::string_view fragment) {
    std::string text;
    if (std::string error = textOfFragment(fragment, text); !error.empty()) return error;
    // The link is whole, as its check shows, yet its choices do not build: most likely another
    // version of the program wrote it, but nothing here can tell. The player never saw its
    // text, so its lines go unnamed.
    if (!openCharacter(generator, text).empty())
        return "A link karaktere nem nyitható meg: a link ép, de ez a változat nem tudja "
               "felépíteni; talán a program egy másik változata írta.";
    return {};
}

std::string openCharacterInput(Generator& generator, std::string_view input) {
    if (!isCharacterLink(input)) return openCharacter(generator, input);
    return openCharacterLink(generator, fragmentOf(trimmed(input)));
}

} // namespace duskarn
