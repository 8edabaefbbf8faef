/*
 * Builds WAV input for the decoder tests: Bytes flattens typed samples, and MakeWav puts a 44-byte
 * header before them. Numbers are copied in the machine's byte order, which fits the format on
 * little-endian hosts.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Builds a minimal RIFF/WAVE file in memory so decoding can be checked against known samples.
inline std::vector<std::uint8_t> MakeWav(std::uint16_t formatTag, std::uint16_t channels, std::uint32_t rate,
                                         std::uint16_t bits, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    auto put = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The RIFF size leaves out its own field and the tag before it: 44 - 8 = 36, plus the samples.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    put("WAVE", 4);
    put("fmt ", 4);
    u32(16);
    u16(formatTag);
    u16(channels);
    u32(rate);
    // Bytes per frame: 2 channels of 16 bits give 4, or 32000 bytes a second at 8000 Hz.
    const auto blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    u32(rate * blockAlign);
    u16(blockAlign);
    u16(bits);
    put("data", 4);
    u32(static_cast<std::uint32_t>(data.size()));
    put(data.data(), data.size());
    return out;
}

template <class T>
std::vector<std::uint8_t> Bytes(const std::vector<T>& values) {
    std::vector<std::uint8_t> out(values.size() * sizeof(T));
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}
