/*
 * Turns a sound plan into a complete WAV file in memory: a 44-byte header, then one 16-bit sample
 * at a time, each the sum of the plan's sine tones. Numbers go out low byte first through put16
 * and put32, whatever the machine's byte order.
 */
#include "tools/genassets/Sounds.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace genassets {
namespace {

void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xffff));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

const std::vector<SoundPlan>& Sounds() {
  static const std::vector<SoundPlan> sounds = {
      {"main", 2.0, {220.0, 330.0, 440.0}, 0.12},
      {"splash", 1.0, {262.0, 392.0}, 0.12},
  };
  return sounds;
}

std::string WaveFile(const SoundPlan& plan) {
  const auto samples = static_cast<std::uint32_t>(std::lround(plan.seconds * kSampleRate));
  const std::uint32_t dataBytes = samples * 2;
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The size counts what follows this field: 36 more header bytes and the samples.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kSampleRate);
  put32(out, kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  // Sharing the volume among the tones keeps their sum within 16 bits: three tones at 0.12 get
  // about 1311 each.
  const double scale = plan.tones.empty() ? 0 : plan.volume * 32767.0 / static_cast<double>(plan.tones.size());
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double v = 0;
    for (double tone : plan.tones) v += std::sin(2 * std::numbers::pi * tone * t);
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * scale))));
  }
  return out;
}

}  // namespace genassets
