#include "character_input.h"

#include "character_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Apart from the rest of the opener: the page, which has no files by path, links none of this.
namespace duskarn {
namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// What a file that is not a regular one is, in the words a refusal uses.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "mappa";
    if (S_ISFIFO(mode)) return "csővezeték";
    if (S_ISSOCK(mode)) return "hálózati csatlakozó (socket)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "eszköz";
    return nullptr;
}

std::string notAFile(mode_t mode, const std::string& path) {
    if (const char* kind = kindOf(mode))
        return std::string("Ez nem karakterfájl, hanem ") + kind + ": " + path;
    return "Ez nem közönséges fájl: " + path;
}

// Names some file systems keep for devices, whatever follows them after a dot.
constexpr std::array<std::string_view, 6> kReservedNames = {"CON",    "PRN",    "AUX",
                                                            "NUL",    "CONIN$", "CONOUT$"};
constexpr std::array<std::string_view, 2> kReservedNumbered = {"COM", "LPT"};
// Digits that follow them: 0 to 9, and the superscripts ¹ ² ³.
constexpr std::array<std::string_view, 3> kSuperscripts = {"\u00B9", "\u00B2", "\u00B3"};

// Control characters of two bytes (C1) and of three (the marks and overrides that turn the
// direction of text), which a file name never shows as they are.
bool isControlSequence(std::string_view character) {
    if (character.size() == 2) {
        const auto second = static_cast<unsigned char>(character[1]);
        return static_cast<unsigned char>(character[0]) == 0xC2 && second >= 0x80 && second <= 0x9F;
    }
    return character == "\u200E" || character == "\u200F" ||
           (character >= "\u202A" && character <= "\u202E") ||
           (character >= "\u2066" && character <= "\u2069");
}

bool reserved(std::string_view stem) {
    std::string base(stem.substr(0, stem.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::find(kReservedNames.begin(), kReservedNames.end(), base) != kReservedNames.end())
        return true;
    if (base.size() < 4 || std::find(kReservedNumbered.begin(), kReservedNumbered.end(),
                                     std::string_view(base).substr(0, 3)) == kReservedNumbered.end())
        return false;
    const std::string_view digit = std::string_view(base).substr(3);
    return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') ||
           std::find(kSuperscripts.begin(), kSuperscripts.end(), digit) != kSuperscripts.end();
}

} // namespace

std::string fileStem(std::string_view name) {
    constexpr std::string_view kRefused = "<>:\"|?*/\\";
    const std::size_t most = kFileNameBytes - kCharacterFileSuffix.size() - kFileNumberBytes;
    std::string stem;
    for (std::size_t i = 0; i < name.size();) {
        // Whole UTF-8 sequences only: a cut never splits a character.
        const auto lead = static_cast<unsigned char>(name[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (stem.size() + length > most) break;
        const std::string_view character = name.substr(i, length);
        i += length;
        if ((length == 1 && (lead < 0x20 || lead == 0x7F ||
                             kRefused.find(name[i - 1]) != std::string_view::npos)) ||
            isControlSequence(character))
            stem.push_back('_');
        else
            stem.append(character);
    }
    while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) stem.pop_back();
    std::size_t first = 0;
    while (first < stem.size() && stem[first] == ' ') ++first;
    stem.erase(0, first);
    if (stem.starts_with('.')) stem[0] = '_';
    if (stem.empty()) return "Karakter";
    if (reserved(stem)) stem = "_" + stem;
    return stem;
}

std::string readCharacterFile(const std::string& path, std::string& contents) {
    contents.clear();
    const std::string cannotOpen = "A fájl nem nyitható meg: " + path;
    // The kind is told before anything is opened: opening a pipe or a device could wait, or
    // start something on a device, before a refusal.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return errno == ENOENT ? "A fájl nem található: " + path : cannotOpen;
    if (!S_ISREG(before.st_mode)) return notAFile(before.st_mode, path);
    if (static_cast<std::uintmax_t>(before.st_size) > limits::kTextBytes) return characterTooLong();

    // Opened without waiting, and asked again what it is: the name may point elsewhere by now.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat opened {};
    if (file.fd < 0 || ::fstat(file.fd, &opened) != 0) return cannotOpen;
    if (!S_ISREG(opened.st_mode)) return notAFile(opened.st_mode, path);
    const auto size = static_cast<std::size_t>(opened.st_size);
    if (size > limits::kTextBytes) return characterTooLong();

    // One byte past its size tells a file that grows while it is read, as the kernel's own files
    // under /proc do, which say they are empty.
    contents.resize(size + 1);
    std::size_t got = 0;
    while (got < contents.size()) {
        const ssize_t n = ::read(file.fd, contents.data() + got, contents.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            contents.clear();
            return cannotOpen;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != size) {
        contents.clear();
        return "A fájl olvasás közben változott, így nem közönséges karakterfájl: " + path;
    }
    contents.resize(size);
    return {};
}

} // namespace duskarn
