/*
 * Builds a complete WAV image in memory, then puts it on disk through a temporary neighbour file.
 * EncodeWav appends each field in file order, so the order of its calls is the layout.
 */
#include "tools/synth/wav_file.h"

#include "engine/log/log.h"

#include <fstream>
#include <string_view>
#include <system_error>

namespace lumora::synth {
namespace {

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Shifts the lowest byte out first, whatever the host's byte order: 44100 (0xAC44) in four bytes
// becomes 44 AC 00 00.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFU));
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const RenderedSound& sound) {
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * kBytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutText(out, "RIFF");
    // Counts what follows this field, so the first 8 of the 44 header bytes are left out: 8 data
    // bytes give 44.
    PutLittle(out, 36 + dataBytes, 4);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // integer PCM
    PutLittle(out, channels, 2);
    PutLittle(out, kSampleRate, 4);
    PutLittle(out, kSampleRate * channels * kBytesPerSample, 4);
    PutLittle(out, channels * kBytesPerSample, 2);
    PutLittle(out, 16, 2);
    PutText(out, "data");
    PutLittle(out, dataBytes, 4);
    for (const std::int16_t sample : sound.samples) {
        // The unsigned cast keeps the bit pattern, so -2 goes out as FE FF.
        PutLittle(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

bool WriteWav(const std::filesystem::path& path, const RenderedSound& sound) {
    const std::vector<std::uint8_t> bytes = EncodeWav(sound);
    std::filesystem::path partial = path;
    // Appends to the file name itself, so the partial file stays in the target's folder and the
    // rename needs no copy between file systems.
    partial += ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            engine::Log::Error("Cannot write {}", partial.string());
            return false;
        }
    }
    std::error_code error;
    // The block above has closed the stream by now; Windows can refuse to rename an open file.
    std::filesystem::rename(partial, path, error);
    if (error) {
        engine::Log::Error("Cannot move {} into place: {}", path.string(), error.message());
        // This call overwrites error, so the rename's message has to be logged first.
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace lumora::synth
