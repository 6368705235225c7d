#pragma once
// The random-mutation driver of the fuzz targets: built with a libFuzzer toolchain a target needs
// only its LLVMFuzzerTestOneInput; built here, FuzzMain mutates the seed files at random (bit
// flips, special bytes, cuts, insertions, splices) for a given number of seconds and feeds each
// result to the target's entry point.
//
//   <target> [--seconds N] [--seed S] seed...
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "support/PrivateHome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzzdriver {

// One random change or a few; tokens, when given, are pieces of the format inserted whole.
inline QByteArray Mutate(const QByteArray& seed, const std::vector<QByteArray>& seeds,
                         const std::vector<QByteArray>& tokens, std::mt19937& rng) {
  QByteArray b = seed;
  auto pick = [&rng](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(rng() % uint32_t(n)); };
  const int rounds = 1 + int(rng() % 4);
  for (int r = 0; r < rounds; ++r) {
    switch (rng() % (tokens.empty() ? 6 : 7)) {
      case 0:  // flip a bit
        if (!b.isEmpty()) {
          const qsizetype at = pick(b.size());
          b[at] = char(b[at] ^ (1 << (rng() % 8)));
        }
        break;
      case 1: {  // a byte that lengths and tags are made of
        static const char kSpecial[] = {'\x00', '\x01', '\x7f', '\x80', '\xfe', '\xff'};
        if (!b.isEmpty()) b[pick(b.size())] = kSpecial[rng() % sizeof kSpecial];
        break;
      }
      case 2:  // cut
        b.truncate(pick(b.size() + 1));
        break;
      case 3: {  // insert random bytes
        QByteArray extra(1 + pick(8), Qt::Uninitialized);
        for (char& c : extra) c = char(rng());
        b.insert(pick(b.size() + 1), extra);
        break;
      }
      case 4: {  // a 32-bit value at a random place
        if (b.size() >= 4) {
          const uint32_t v = (rng() % 2) ? rng() : (0xFFFFFFFFu - rng() % 4);
          const qsizetype at = pick(b.size() - 3);
          for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i));
        }
        break;
      }
      case 6:  // a token of the format
        b.insert(pick(b.size() + 1), tokens[rng() % tokens.size()]);
        break;
      default: {  // splice the tail of another seed
        const QByteArray& other = seeds[rng() % seeds.size()];
        b = b.left(pick(b.size() + 1)) + other.mid(pick(other.size()));
        break;
      }
    }
  }
  return b;
}

// Runs the driver; defaultSeed is fed when no seed file is named.
inline int FuzzMain(int argc, char** argv, const QByteArray& defaultSeed, const std::vector<QByteArray>& tokens = {}) {
  // Whatever the code under test keeps per user goes into a home of the run's own.
  const testsupport::PrivateHome home;
  QCoreApplication app(argc, argv);
  double seconds = 3.0;
  uint32_t seed = std::random_device{}();
  std::vector<QByteArray> seeds;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
    } else {
      QFile file(QString::fromLocal8Bit(arg));
      if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the seed file %s\n", argv[i]);
        return 2;
      }
      seeds.push_back(file.readAll());
    }
  }
  if (seeds.empty()) seeds.push_back(defaultSeed);
  std::printf("seed %u\n", seed);
  std::mt19937 rng(seed);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long runs = 0;
  for (const QByteArray& s : seeds)
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.constData()), size_t(s.size()));
  while (std::chrono::steady_clock::now() < end) {
    for (int i = 0; i < 100; ++i, ++runs) {
      const QByteArray input = Mutate(seeds[rng() % seeds.size()], seeds, tokens, rng);
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
    }
  }
  std::printf("%ld inputs, no fault\n", runs);
  return 0;
}
}  // namespace fuzzdriver
