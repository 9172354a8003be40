#include "character_input.h"

#include "character_text.h"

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

} // namespace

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
