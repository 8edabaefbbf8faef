/*
 * Round-trips data through GZipUtils: Compress fills a buffer sized by the caller and returns the
 * number of bytes used, and DecompressFile reads a whole file back. The second test covers the
 * refusals, with a different exception type for a short output, a damaged file and a missing one.
 */
#include "Support.h"

#include <persistence/GZipUtils.h>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace doorzone {
namespace {

TEST(GZipUtils, CompressedDataDecompressesToTheOriginal) {
    testing::TempFolder folder;
    std::vector<std::uint8_t> data(100000);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The pattern repeats every 13 bytes, so it shrinks well and fits an output no larger than
        // the input.
        data[i] = static_cast<std::uint8_t>((i * 7) % 13);
    }
    std::vector<std::uint8_t> compressed(data.size());
    const std::int64_t size = GZipUtils::Compress(data.data(), data.size(), compressed);
    // A gzip member has at least a 10-byte header and an 8-byte trailer, so 18 bytes would leave
    // no room for data.
    ASSERT_GT(size, 18);
    EXPECT_EQ(compressed[0], 0x1f);  // gzip magic
    EXPECT_EQ(compressed[1], 0x8b);
    const std::string path = folder / "data.gz";
    // Only the first size bytes belong to the member. The temporary stream closes at the end of
    // the statement, so the file is complete before it is read.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(compressed.data()), size);
    EXPECT_EQ(GZipUtils::DecompressFile(path), data);

    // Two members one after another decompress to both contents.
    std::ofstream(path, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(compressed.data()), size);
    EXPECT_EQ(GZipUtils::DecompressFile(path).size(), 2 * data.size());
}

TEST(GZipUtils, RefusesSmallOutputsAndBadFiles) {
    testing::TempFolder folder;
    const std::uint8_t data[] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<std::uint8_t> tiny(4);
    EXPECT_THROW(GZipUtils::Compress(data, sizeof data, tiny), std::length_error);

    std::vector<std::uint8_t> compressed(64);
    const std::int64_t size = GZipUtils::Compress(data, sizeof data, compressed);
    const std::string path = folder / "bad.gz";
    // Empty, not gzip, and cut short: without its last 5 bytes the member keeps only 3 of the 8
    // trailer bytes.
    for (const std::string& content : {std::string(), std::string("plain text"),
                                       std::string(reinterpret_cast<const char*>(compressed.data()),
                                                   static_cast<std::size_t>(size) - 5)}) {
        testing::WriteFile(path, content);
        EXPECT_THROW(GZipUtils::DecompressFile(path), std::runtime_error) << content.size();
    }
    // std::system_error derives from std::runtime_error, so this asks for more than the check
    // above does.
    EXPECT_THROW(GZipUtils::DecompressFile(folder / "missing.gz"), std::system_error);
}

}  // namespace
}  // namespace doorzone
