/*
 * Draws unbiased random indices below a bound from the kernel's random source, using one byte for
 * small bounds and four bytes for larger ones.
 */
#include <ecs/CommonExtensions.h>

#include <sys/random.h>

#include <cerrno>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace doorzone {

namespace {

// getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop carries
// on from where it stopped; other errors throw.
void RandomBytes(void* buffer, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ssize_t got = getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "[CommonExtensions] getrandom");
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

}  // namespace

std::size_t CommonExtensions::UniformBelow(std::size_t n) {
    if (n == 0) {
        throw std::invalid_argument("[CommonExtensions] UniformBelow needs a positive bound");
    }
    if (n <= 255) {
        // A byte below n * floor(255 / n) makes every k = b mod n equally likely.
        const unsigned limit = static_cast<unsigned>(n) * (255u / static_cast<unsigned>(n));
        unsigned char b = 0;
        // For n = 10 the limit is 250: bytes 250 to 255 are redrawn, which leaves exactly 25 bytes
        // for each remainder.
        do {
            RandomBytes(&b, 1);
        } while (b >= limit);
        return b % n;
    }
    if (n > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("[CommonExtensions] List too long to shuffle");
    }
    // 64 bits are needed because the limit is 2^32 itself when n divides it, and then no draw is
    // rejected.
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % n;
    std::uint32_t r = 0;
    do {
        RandomBytes(&r, sizeof r);
    } while (r >= limit);
    return static_cast<std::size_t>(r % n);
}

}  // namespace doorzone
