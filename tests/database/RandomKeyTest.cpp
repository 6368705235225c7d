// The random-key generator: its documented sequence, the keys it passes over, and that
// processes never share a sequence.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <set>

#include "database/RandomKey.h"

namespace {

using tarq::CRandomKey;

std::uint32_t Step(std::uint32_t s) { return s * 214013u + 2531011u; }

// The seed whose next step's value is the given one (the multiplier is odd, so the step can
// be undone modulo 2^32).
std::uint32_t SeedBefore(std::uint32_t stepValue) {
  std::uint32_t inverse = 214013u;  // Newton's iteration for the inverse of an odd number
  for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
  return (stepValue - 2531011u) * inverse;
}

TEST(RandomKeyTest, SeedZeroGivesTheKnownSequence) {
  CRandomKey::SetSeed(0);
  EXPECT_EQ(CRandomKey::GetKey(), 2531011);
  EXPECT_EQ(CRandomKey::GetKey(), 505908858);
  EXPECT_EQ(CRandomKey::GetKey(), 1391876949);
  CRandomKey::Reseed();
}

TEST(RandomKeyTest, ValuesBelowTheFirstUserKeyArePassedOver) {
  ASSERT_EQ(Step(SeedBefore(2000000u)), 2000000u);
  // 2,000,000 itself, a small value, and a value whose bit 31 is set but low bits are small.
  for (std::uint32_t low : {2000000u, 17u, 0x80000000u + 1999999u}) {
    SCOPED_TRACE(low);
    const std::uint32_t seed = SeedBefore(low);
    CRandomKey::SetSeed(seed);
    const std::uint32_t next = Step(low);
    ASSERT_GE(next & 0x7FFFFFFFu, 2000001u);  // the step after is a key (true for these cases)
    EXPECT_EQ(CRandomKey::GetKey(), static_cast<int>(next & 0x7FFFFFFFu));
  }
  // 2,000,001 is the first key that can be drawn.
  CRandomKey::SetSeed(SeedBefore(2000001u));
  EXPECT_EQ(CRandomKey::GetKey(), 2000001);
  CRandomKey::Reseed();
}

TEST(RandomKeyTest, KeysStayInTheUserRange) {
  CRandomKey::SetSeed(12345);
  for (int i = 0; i < 100000; ++i) {
    const int key = CRandomKey::GetKey();
    ASSERT_GE(key, CRandomKey::kFirstKey);
  }
  CRandomKey::Reseed();
}

TEST(RandomKeyTest, SeedsDifferForDifferentProcessesInTheSameSecond) {
  const std::int64_t second = 1700000000;
  for (std::uint32_t entropy : {0u, 0xDEADBEEFu}) {
    std::set<std::uint32_t> seeds;
    for (std::int64_t pid = 1; pid <= 5000; ++pid) seeds.insert(CRandomKey::MakeSeed(second, pid, entropy));
    EXPECT_EQ(seeds.size(), 5000u);
  }
  EXPECT_NE(CRandomKey::MakeSeed(second, 42, 0), CRandomKey::MakeSeed(second + 1, 42, 0));
}

// Keys drawn by a forked child (which inherits the parent's generator) and by the parent.
TEST(RandomKeyTest, ForkedProcessDrawsOtherKeys) {
  CRandomKey::GetKey();  // the generator exists before the fork
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int keys[3];
    for (int& k : keys) k = CRandomKey::GetKey();
    const ssize_t n = write(fds[1], keys, sizeof keys);
    _exit(n == sizeof keys ? 0 : 1);
  }
  close(fds[1]);
  int childKeys[3] = {};
  ASSERT_EQ(read(fds[0], childKeys, sizeof childKeys), static_cast<ssize_t>(sizeof childKeys));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  int parentKeys[3];
  for (int& k : parentKeys) k = CRandomKey::GetKey();
  EXPECT_FALSE(childKeys[0] == parentKeys[0] && childKeys[1] == parentKeys[1] && childKeys[2] == parentKeys[2]);
  for (int k : childKeys) EXPECT_GE(k, CRandomKey::kFirstKey);
}

}  // namespace
