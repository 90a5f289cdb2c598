// LZSS decoding speed beside a plain copy of the same decoded size.

#include "app/lzss.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tools/lib/lzss_encoder.h"

namespace {

// About 1 MiB of script-like text: words from a small vocabulary with numbers.
std::vector<u8> SampleData() {
  static const char* words[] = {"message", "wait",  "face",  "flag", "goto", "label",
                                "sound",   "chara", "label", "set",  "area", "\n"};
  // A fixed seed gives the same text on every run and in both benchmarks, so their byte counts
  // match.
  std::mt19937 gen(3);
  std::string s;
  // The loop stops once the text first reaches 1,048,576 bytes, so the last word and number can
  // push it a few bytes past 1 MiB.
  while (s.size() < (1u << 20)) {
    s += words[gen() % 12];
    s += ' ';
    s += std::to_string(gen() % 100);
    s += ' ';
  }
  return std::vector<u8>(s.begin(), s.end());
}

void BM_LzssDecode(benchmark::State& state) {
  std::vector<u8> data = SampleData();
  std::vector<u8> coded;
  // The text is encoded once, outside the loop, so each iteration times only the decoding into the
  // same buffer.
  LzssEncode(data.data(), data.size(), &coded);
  std::vector<u8> out(data.size());
  for (auto _ : state) {
    bool ok = LzssDecode(coded.data(), coded.size(), out.data(), out.size());
    benchmark::DoNotOptimize(ok);
    benchmark::ClobberMemory();
  }
  // Bytes processed counts decoded bytes, so this figure and the plain copy's compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(data.size()));
  // Coded size over decoded size: the smaller the value, the more the encoder shrank the text.
  state.counters["ratio"] = static_cast<double>(coded.size()) / static_cast<double>(data.size());
}
BENCHMARK(BM_LzssDecode);

void BM_Memcpy(benchmark::State& state) {
  std::vector<u8> data = SampleData();
  std::vector<u8> out(data.size());
  for (auto _ : state) {
    std::memcpy(out.data(), data.data(), data.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Memcpy);

}  // namespace
