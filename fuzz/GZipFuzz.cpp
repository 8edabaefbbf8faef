// gzip decoding of a file. Contract: no crash; anything but valid gzip is a std::runtime_error; what a
// file decodes to compresses and decodes back to the same bytes; compressing into a buffer too small fails
// without writing past it.
#include "FuzzSupport.h"

#include <persistence/GZipUtils.h>

#include <zlib.h>

#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using doorzone::GZipUtils;
    namespace fuzz = doorzone::fuzz;
    const auto path = fuzz::ScratchFolder() / "input.gz";
    fuzz::WriteFile(path, fuzz::AsText(data, size));

    std::vector<std::uint8_t> decoded;
    bool accepted = true;
    try {
        decoded = GZipUtils::DecompressFile(path.string());
    } catch (const std::runtime_error&) {
        accepted = false;
    }

    const auto roundTrip = [&path](const std::vector<std::uint8_t>& source) {
        std::vector<std::uint8_t> compressed(compressBound(static_cast<uLong>(source.size())) + 64);
        const std::int64_t written = GZipUtils::Compress(source.data(), source.size(), compressed);
        FUZZ_CHECK(written > 0 && static_cast<std::size_t>(written) <= compressed.size());
        fuzz::WriteFile(path, fuzz::AsText(compressed.data(), static_cast<std::size_t>(written)));
        FUZZ_CHECK(GZipUtils::DecompressFile(path.string()) == source);

        // One byte short of what it needs: refused, and the sanitizers see any write past the end.
        std::vector<std::uint8_t> tight(static_cast<std::size_t>(written) - 1);
        bool refused = false;
        try {
            GZipUtils::Compress(source.data(), source.size(), tight);
        } catch (const std::length_error&) {
            refused = true;
        }
        FUZZ_CHECK(refused);
    };
    // What the file decoded to, and the input itself taken as plain data.
    if (accepted) {
        roundTrip(decoded);
    }
    roundTrip(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
