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

std::int32_t parseInt(std::string_view text) {
    // from_chars takes a leading '-' but no '+' or blanks, and reports overflow: exactly the
    // texts the rules write, and nothing else.
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) throw ConvertError(text);
    return value;
}

DecimalText::DecimalText(std::int32_t value) {
    const auto result = std::to_chars(buffer_.data(), buffer_.data() + buffer_.size(), value);
    size_ = static_cast<std::size_t>(result.ptr - buffer_.data());
}

} // namespace duskarn
