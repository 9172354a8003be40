#include "identity.h"

#include <atomic>
#include <ctime>
#include <unistd.h>

namespace duskarn {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// 64-bit FNV-1a from a given basis, so that two bases give two independent halves.
unsigned long long fnv1a(std::string_view text, unsigned long long basis) {
    unsigned long long hash = basis;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// splitmix64's finaliser, to spread a weak fallback seed over every bit.
unsigned long long mixed(unsigned long long value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

} // namespace

Identity Identity::fromBits(unsigned long long high, unsigned long long low) {
    Identity identity;
    // 16 digits from the low half, 4 from the high one.
    for (std::size_t i = 0; i < 16; ++i) identity.digits_[i] = kHex[(low >> (4 * i)) & 0xF];
    for (std::size_t i = 16; i < kDigits; ++i)
        identity.digits_[i] = kHex[(high >> (4 * (i - 16))) & 0xF];
    return identity;
}

Identity Identity::fresh() {
    // getentropy and clock_gettime, not std::random_device and std::chrono: the same system
    // sources, without the exceptions and error texts (some 4 KB) they bring into the page.
    unsigned long long bits[2] = {};
    unsigned long long& high = bits[0];
    unsigned long long& low = bits[1];
    if (getentropy(bits, sizeof bits) != 0) {
        // No source of randomness: the clock and a counter still keep this program's
        // identities apart from each other and, almost surely, from other programs'.
        static std::atomic<unsigned long long> counter{0};
        timespec clock{};
        clock_gettime(CLOCK_MONOTONIC, &clock);
        const auto now = static_cast<unsigned long long>(clock.tv_sec) * 1000000000ull +
                         static_cast<unsigned long long>(clock.tv_nsec);
        low = mixed(now ^ mixed(++counter));
        high = mixed(low + 0x9E3779B97F4A7C15ull);
    }
    return fromBits(high, low);
}

Identity Identity::ofChoices(std::string_view choiceLines) {
    return fromBits(fnv1a(choiceLines, 0x6C62272E07BB0142ull),
                    fnv1a(choiceLines, 14695981039346656037ull));
}

std::optional<Identity> Identity::parse(std::string_view digits) {
    if (digits.size() != kDigits) return std::nullopt;
    Identity identity;
    for (std::size_t i = 0; i < kDigits; ++i) {
        const char c = digits[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
        identity.digits_[i] = c;
    }
    return identity;
}

} // namespace duskarn
