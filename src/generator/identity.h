#pragma once
// Which character a sheet is. A character gets its identity when its sheet first differs from
// the start (or when a text written without one is opened) and keeps it for good: its text, its
// link and every kept copy carry it, so that opening a character that is already kept goes to
// that character instead of adding a copy, and every write goes to its own character's file.
// "Új karakter", a copy and a roll of "Véletlen karakter" are new characters, with new identities.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace duskarn {

class Identity {
public:
    // Lowercase hexadecimal digits: 80 bits, so two characters never meet by chance.
    static constexpr std::size_t kDigits = 20;

    // No identity: the starting sheet, which is nobody yet.
    Identity() = default;
    // A new identity, from the system's source of randomness.
    static Identity fresh();
    // The identity of a character text written before texts carried one: the same choices give
    // the same identity, so that opening such a text twice finds the same character.
    static Identity ofChoices(std::string_view choiceLines);
    // Exactly kDigits lowercase hexadecimal digits; nothing else.
    static std::optional<Identity> parse(std::string_view digits);

    bool empty() const { return digits_[0] == '\0'; }
    std::string_view digits() const {
        return empty() ? std::string_view{} : std::string_view(digits_.data(), kDigits);
    }
    friend bool operator==(const Identity&, const Identity&) = default;

private:
    static Identity fromBits(unsigned long long high, unsigned long long low);
    std::array<char, kDigits> digits_{};
};

} // namespace duskarn
