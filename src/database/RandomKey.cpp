#include "database/RandomKey.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <random>

namespace tarq {

namespace {

// A bijective 32-bit mixer (the finaliser of MurmurHash3): distinct inputs stay distinct.
std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

std::uint32_t Entropy() {
  try {
    std::random_device rd;
    return rd();
  } catch (...) {
    return 0;  // no entropy source: time and process id still tell processes apart
  }
}

std::uint32_t NextSeed(std::uint32_t seed) { return seed * 214013u + 2531011u; }

void ReseedChild() { CRandomKey::Reseed(); }

std::atomic<std::uint32_t>& Seed() {
  static std::atomic<std::uint32_t> seed{[] {
    // A forked child would otherwise continue its parent's sequence.
    pthread_atfork(nullptr, nullptr, &ReseedChild);
    return CRandomKey::MakeSeed(static_cast<std::int64_t>(std::time(nullptr)), getpid(), Entropy());
  }()};
  return seed;
}

}  // namespace

std::uint32_t CRandomKey::MakeSeed(std::int64_t seconds, std::int64_t processId, std::uint32_t entropy) {
  const auto s = static_cast<std::uint64_t>(seconds);
  const std::uint32_t base = Mix(static_cast<std::uint32_t>(s) ^ Mix(static_cast<std::uint32_t>(s >> 32))) ^ entropy;
  return Mix(base ^ static_cast<std::uint32_t>(processId));
}

void CRandomKey::Reseed() {
  Seed().store(MakeSeed(static_cast<std::int64_t>(std::time(nullptr)), getpid(), Entropy()));
}

void CRandomKey::SetSeed(std::uint32_t seed) { Seed().store(seed); }

int CRandomKey::GetKey() {
  std::atomic<std::uint32_t>& state = Seed();
  std::uint32_t seed = state.load();
  for (;;) {
    std::uint32_t next = seed;
    std::int32_t value;
    do {
      next = NextSeed(next);
      value = static_cast<std::int32_t>(next & 0x7FFFFFFFu);
    } while (value < kFirstKey);
    if (state.compare_exchange_weak(seed, next)) return value;
  }
}

}  // namespace tarq
