/*
 * Packs a buffer into one gzip member and unpacks whole gzip files with zlib. Compress makes a
 * single deflate call into the caller's buffer and returns the number of bytes used.
 * DecompressFile reads the file into memory and inflates it piece by piece into a growing vector.
 * Failures are reported as exceptions.
 */
#include <persistence/GZipUtils.h>

#include <persistence/FileHandling.h>

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace doorzone {

namespace {
// windowBits for deflate/inflate: 15 bits of window, plus 16 for the gzip wrapper.
constexpr int kGzipWindowBits = 15 + 16;
}  // namespace

std::int64_t GZipUtils::Compress(const std::uint8_t* data, std::size_t count,
                                 std::span<std::uint8_t> compressed) {
    // zlib counts bytes in uInt, so a larger size would be cut short by the casts below.
    if (count > std::numeric_limits<uInt>::max() || compressed.size() > std::numeric_limits<uInt>::max()) {
        throw std::length_error("[GZipUtils] Data larger than 4 GiB is not supported");
    }
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("[GZipUtils] Cannot start compression");
    }
    // The cast only suits zlib's non-const field; deflate does not change its input.
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(count);
    stream.next_out = compressed.data();
    stream.avail_out = static_cast<uInt>(compressed.size());
    // All input is present, so Z_FINISH ends the stream in this one call if the output has room.
    const int result = deflate(&stream, Z_FINISH);
    const std::int64_t written = static_cast<std::int64_t>(stream.total_out);
    deflateEnd(&stream);
    // Both codes mean output space ran out before the stream ended.
    if (result == Z_OK || result == Z_BUF_ERROR) {
        throw std::length_error("[GZipUtils] Compressed data does not fit the output buffer");
    }
    if (result != Z_STREAM_END) {
        throw std::runtime_error("[GZipUtils] Compression failed");
    }
    return written;
}

std::vector<std::uint8_t> GZipUtils::DecompressFile(const std::string& filePath) {
    const std::string input = FileHandling::ReadAllBytes(filePath);
    const auto invalid = [&filePath] {
        return std::runtime_error("[GZipUtils] Not a valid gzip file: '" + filePath + "'");
    };
    std::vector<std::uint8_t> output;
    std::size_t offset = 0;
    std::uint8_t chunk[65536];
    // A gzip file may hold several members one after another; each is inflated in turn.
    do {
        z_stream stream{};
        if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
            throw std::runtime_error("[GZipUtils] Cannot start decompression");
        }
        const std::size_t left = input.size() - offset;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data() + offset));
        stream.avail_in = static_cast<uInt>(std::min<std::size_t>(left, std::numeric_limits<uInt>::max()));
        int result = Z_OK;
        while (result != Z_STREAM_END) {
            stream.next_out = chunk;
            stream.avail_out = sizeof chunk;
            result = inflate(&stream, Z_NO_FLUSH);
            // An empty file fails here too: the outer loop runs at least once and inflate cannot
            // progress without input.
            if (result != Z_OK && result != Z_STREAM_END) {
                inflateEnd(&stream);
                throw invalid();
            }
            // The unused part of the chunk is left out: with avail_out at 65000, 536 bytes are
            // appended.
            output.insert(output.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
            // Input is used up while the chunk still has room, yet the member has not ended, so
            // the file is truncated.
            if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
                inflateEnd(&stream);
                throw invalid();
            }
        }
        // total_in covers the member with its header and trailer, so the next one starts there:
        // after a 60-byte member in a 100-byte file, 40 bytes remain.
        offset += static_cast<std::size_t>(stream.total_in);
        inflateEnd(&stream);
    } while (offset < input.size());
    return output;
}

}  // namespace doorzone
