#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace doorzone {

// gzip (RFC 1952) helpers over zlib.
class GZipUtils {
  public:
    // Writes the gzip form of data[0, count) into compressed from index 0; returns the bytes written.
    // Throws std::length_error when it does not fit, std::runtime_error when zlib fails.
    static std::int64_t Compress(const std::uint8_t* data, std::size_t count,
                                 std::span<std::uint8_t> compressed);
    // The fully decompressed content of a gzip file (every member of a multi-member file). Throws
    // std::system_error when the file cannot be read, std::runtime_error when it is not valid gzip.
    static std::vector<std::uint8_t> DecompressFile(const std::string& filePath);
};

}  // namespace doorzone
