/*
 * Adds up the durations of the MP3 frames by hopping from header to header, without decoding any
 * sound. Bytes that don't form a usable header are passed one at a time until the next match.
 */
#include "engine/audio/mp3_length.h"

#include <cstdint>

namespace tulip {
namespace {

// Kilobits per second by index, for MPEG 1 and for MPEG 2 / 2.5 (layer III).
constexpr int kBitrates[2][16] = {
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
};
constexpr int kSampleRates[3] = {44100, 48000, 32000};

size_t afterId3(const std::string& bytes) {
    if (bytes.size() < 10 || bytes.compare(0, 3, "ID3") != 0) return 0;
    size_t size = 0;
    // The size holds 7 bits per byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257. The 10-byte header is
    // not included, nor is the footer flagged by 0x10.
    for (int i = 6; i < 10; ++i) size = (size << 7) | (static_cast<uint8_t>(bytes[i]) & 0x7f);
    return 10 + size + ((static_cast<uint8_t>(bytes[5]) & 0x10) ? 10 : 0);
}

}  // namespace

double mp3Seconds(const std::string& bytes) {
    double seconds = 0;
    size_t at = afterId3(bytes);
    while (at + 4 <= bytes.size()) {
        auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[at + i]); };
        int version = (byte(1) >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
        int layer = (byte(1) >> 1) & 3;    // 1: layer III
        int bitrateIndex = byte(2) >> 4;
        int rateIndex = (byte(2) >> 2) & 3;
        bool header = byte(0) == 0xff && (byte(1) & 0xe0) == 0xe0 && version != 1 && layer == 1 &&
                      bitrateIndex != 0 && bitrateIndex != 15 && rateIndex != 3;
        if (!header) {
            ++at;
            continue;
        }
        bool mpeg1 = version == 3;
        int rate = kSampleRates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
        int bitrate = kBitrates[mpeg1 ? 0 : 1][bitrateIndex] * 1000;
        int samples = mpeg1 ? 1152 : 576;
        // 128 kbit/s at 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 with the padding
        // bit, and lasts 1152 / 44100 s, about 26 ms. The accepted table entries never give 0, so
        // the loop always advances.
        size_t frame = static_cast<size_t>(samples / 8 * bitrate / rate) + ((byte(2) >> 1) & 1);
        seconds += static_cast<double>(samples) / rate;
        at += frame;
    }
    return seconds;
}

}  // namespace tulip
