#include "character_input.h"

#include "character_link.h"
#include "character_text.h"

namespace duskarn {
namespace {

constexpr std::string_view kLinkKey = "k=";
constexpr std::string_view kSpaces = " \t\r\n";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// The part of a link the page reads: after its '#', or the whole of a bare fragment.
std::string_view fragmentOf(std::string_view link) {
    const std::size_t hash = link.find('#');
    return hash == std::string_view::npos ? link : link.substr(hash + 1);
}

} // namespace

bool isCharacterLink(std::string_view input) {
    input = trimmed(input);
    return input.find('\n') == std::string_view::npos && fragmentOf(input).starts_with(kLinkKey);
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
