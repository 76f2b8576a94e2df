// A missing or broken sound file would only show up on the phone as silence, so every clip
// the game plays is read here the way a WAV loader reads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// File names without the extension, which the test appends. The spelling and the case must match
// the files, odd ones included, or a clip counts as missing on a case-sensitive file system.
constexpr const char* kClipNames[] = {
    "click",      "bug",      "bugDissapier", "pops",        "boiling", "hit",    "kreakWheel",
    "spark",      "winSound", "gameOver",     "scoringStar", "scoring", "alert",  "aplauds",
    "OutOfMoves", "Boom",     "black_hole",   "combo0",      "combo1",  "combo2", "combo3",
    "combo4",     "combo5",   "swish0",       "swish1",      "pop",     "music",  "music_menu",
};

// About -40 dBFS: anything quieter would not be heard over the music.
constexpr int kAudiblePeak = 328;

// In a WAV format chunk, tag 1 means uncompressed integer samples.
constexpr std::uint16_t kPcmFormat = 1;

struct WaveFile {
  // When this is set, reading stopped early or a chunk was lacking, so the other fields may be
  // only partly filled.
  std::string problem;  // empty when the file reads as a PCM wave
  std::uint16_t format = 0;
  std::uint16_t channels = 0;
  std::uint16_t bitsPerSample = 0;
  std::vector<std::int16_t> samples;
};

std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
  // A file that cannot be opened yields no bytes, which readWave then reports as a missing header.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t littleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  // Goes from the last byte to the first, so the bytes 0x10 0x27 give 0x2710, or 10000. Nothing is
  // checked here: the caller must know that the bytes exist, and at most four fit the result.
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + std::size_t(i)];
  return value;
}

bool hasTag(const std::vector<unsigned char>& bytes, std::size_t at, const char* tag) {
  // The length is tested first, so a short file never leads to a read past its end. Tags are
  // exactly four characters, which is why "fmt " keeps its space.
  return at + 4 <= bytes.size() && std::equal(tag, tag + 4, bytes.begin() + std::ptrdiff_t(at));
}

void readFormat(const std::vector<unsigned char>& bytes, std::size_t body, WaveFile& wave) {
  // Reads up to offset 16 of the chunk, so the caller must first make sure it is at least that
  // long.
  wave.format = std::uint16_t(littleEndian(bytes, body, 2));
  wave.channels = std::uint16_t(littleEndian(bytes, body + 2, 2));
  wave.bitsPerSample = std::uint16_t(littleEndian(bytes, body + 14, 2));
}

void readSamples(const std::vector<unsigned char>& bytes, std::size_t body, std::uint32_t size,
                 WaveFile& wave) {
  // Takes the data as 16-bit values whatever the format chunk says, with the channels left
  // interleaved. An odd last byte is dropped: a size of 5 gives two samples.
  for (std::size_t at = body; at + 2 <= body + size; at += 2) {
    wave.samples.push_back(std::int16_t(littleEndian(bytes, at, 2)));
  }
}

// Walks the RIFF chunks; chunks other than "fmt " and "data" are skipped, as loaders do.
WaveFile readWave(const std::filesystem::path& path) {
  std::vector<unsigned char> bytes = readBytes(path);
  WaveFile wave;
  if (!hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
    wave.problem = "no RIFF/WAVE header";
    return wave;
  }
  bool sawFormat = false;
  bool sawData = false;
  // The first chunk follows the 12 bytes of RIFF tag, size and WAVE tag. The loop ends when too
  // few bytes remain for another chunk header.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = littleEndian(bytes, at + 4, 4);
    std::size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap below zero.
    if (size > bytes.size() - body) {
      wave.problem = "a chunk runs past the end of the file";
      return wave;
    }
    if (hasTag(bytes, at, "fmt ") && size >= 16) {
      readFormat(bytes, body, wave);
      sawFormat = true;
    } else if (hasTag(bytes, at, "data")) {
      readSamples(bytes, body, size, wave);
      sawData = true;
    }
    // A chunk of 5 bytes is followed by one padding byte, so the next header starts 6 bytes after
    // the body.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!sawFormat || !sawData) wave.problem = "no fmt or no data chunk";
  return wave;
}

int peakOf(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in 16 bits. An empty list
  // gives 0.
  for (std::int16_t sample : samples) peak = std::max(peak, std::abs(int(sample)));
  return peak;
}

TEST(SoundAssetsTest, EveryClipIsAnAudible16BitPcmWave) {
  const std::filesystem::path folder = std::filesystem::path(POPSLING_SOURCE_ASSETS) / "Sounds";
  for (const char* name : kClipNames) {
    SCOPED_TRACE(name);
    const std::filesystem::path path = folder / (std::string(name) + ".wav");
    if (!std::filesystem::is_regular_file(path)) {
      // Records the failure and moves on to the next clip, so one run names all the bad files.
      ADD_FAILURE() << "missing " << path;
      continue;
    }
    const WaveFile wave = readWave(path);
    if (!wave.problem.empty()) {
      ADD_FAILURE() << wave.problem;
      continue;
    }
    EXPECT_EQ(wave.format, kPcmFormat);
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_GE(wave.channels, 1);
    EXPECT_FALSE(wave.samples.empty());
    EXPECT_GE(peakOf(wave.samples), kAudiblePeak);
  }
}

}  // namespace
