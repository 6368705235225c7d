#pragma once
// The one source of keys for rows and items that users add. Keys 1 to 1,999,999 belong to
// the maker's data and keys from 2,000,000 on to users (IsUserKey accepts 2,000,000 itself, so
// that a row keyed 2,000,000 by another program stays a user's). Every key drawn here lies from
// 2,000,001 to 2,147,483,647, one above the first user key, so that a drawn key also passes a
// check that asks for more than 2,000,000. The generator does not know about tables: CPersist::NewRandomKey draws
// again while a key is taken.
//
// The generator is a 32-bit linear congruential step (seed * 214013 + 2531011), whose value is
// the low 31 bits of the new seed; values below the first user key are passed over. Its one
// process-wide seed comes from the clock, the process id and the system's entropy source, so
// that programs started in the same second (or forked from one another) draw different keys.
#include <cstdint>

namespace tarq {

class CRandomKey {
 public:
  static constexpr int kFirstKey = 2000001;

  CRandomKey() = default;
  virtual ~CRandomKey() = default;

  // The next key; advances the process-wide seed. Safe to call from any thread.
  static int GetKey();

  // The seed made of its inputs: for the same time and entropy, different process ids always
  // give different seeds.
  static std::uint32_t MakeSeed(std::int64_t secondsSince1970, std::int64_t processId, std::uint32_t entropy);

  // Seeds from the current time, the process id and std::random_device. Runs once before the
  // first key and again in the child of every fork.
  static void Reseed();

  // Sets the seed (tests: seed 0 draws 2531011, 505908858, 1391876949).
  static void SetSeed(std::uint32_t seed);
};

}  // namespace tarq
