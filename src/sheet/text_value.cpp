#include "text_value.h"

#include <charconv>

namespace duskarn {

namespace {
std::string convertMessage(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 32);
    return message.append("'").append(text).append("' is not a valid integer value");
}
} // namespace

ConvertError::ConvertError(std::string_view text) : std::runtime_error(convertMessage(text)) {}

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

std::int32_t parseInt(std::string_view text) {
    // Most values on the sheet are one or two digits: read at once.
    if (text.size() == 1 && isDigit(text[0])) return text[0] - '0';
    if (text.size() == 2 && isDigit(text[0]) && isDigit(text[1]))
        return (text[0] - '0') * 10 + (text[1] - '0');
    // from_chars takes a leading '-' but no '+' or blanks, and reports overflow: exactly the
    // texts the rules write, and nothing else.
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) throw ConvertError(text);
    return value;
}

DecimalText::DecimalText(std::int32_t value) {
    // Most values on the sheet are below 100: written at once.
    if (value >= 0 && value < 100) {
        if (value >= 10) buffer_[size_++] = static_cast<char>('0' + value / 10);
        buffer_[size_++] = static_cast<char>('0' + value % 10);
        return;
    }
    const auto result = std::to_chars(buffer_.data(), buffer_.data() + buffer_.size(), value);
    size_ = static_cast<std::size_t>(result.ptr - buffer_.data());
}

} // namespace duskarn
