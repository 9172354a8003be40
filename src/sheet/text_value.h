#pragma once
// Values live as texts in the sheet's fields. A rule that needs a number parses the field's
// current text; numbers are written back as the shortest decimal text.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace duskarn {

// A text that is not a decimal integer. The message is the one the player sees in the error box
// (without its closing full stop).
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(std::string_view text);
};

// Whether two texts are the same, compared in place: the sheet's texts are a few letters, and a
// library call would cost more than the comparison.
constexpr bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Parses an optional '-' followed by decimal digits, within 32 bits; anything else throws.
std::int32_t parseInt(std::string_view text);

// The shortest decimal text of a number, built without touching the heap.
class DecimalText {
public:
    explicit DecimalText(std::int32_t value);
    std::string_view view() const { return {buffer_.data(), size_}; }
    operator std::string_view() const { return view(); }

private:
    std::array<char, 12> buffer_{};
    std::size_t size_ = 0;
};

// Sum of two sheet numbers with the 32-bit wrap-around of the game's arithmetic.
constexpr std::int32_t add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace duskarn
