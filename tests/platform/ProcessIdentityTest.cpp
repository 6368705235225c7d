#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "platform/ProcessIdentity.h"

using namespace platform;

TEST(ProcessIdentity, AProcessIsItsNumberWithItsStart) {
  const std::optional<qint64> own = ProcessStartTicks(::getpid());
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(ProcessStartTicks(::getpid()), own);
  EXPECT_NE(PidNamespace(), -1);
  // The parent started no later than this process.
  const std::optional<qint64> parent = ProcessStartTicks(::getppid());
  ASSERT_TRUE(parent.has_value());
  EXPECT_LE(*parent, *own);
  EXPECT_FALSE(ProcessStartTicks(0).has_value());
  EXPECT_FALSE(ProcessStartTicks(-5).has_value());
}

// A process started in a pid namespace of its own without a /proc of its own sees the host's
// processes there: its own number names another process of the host. It still knows its own
// start, and claims no start for any other number, which would be another process's.
TEST(ProcessIdentity, AProcessInANamespaceWithoutItsOwnProcClaimsNoOtherStart) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0) ::_exit(77);
    int told[2];
    if (::pipe(told) != 0) ::_exit(2);
    const pid_t inner = ::fork();
    if (inner == 0) {
      const std::optional<qint64> own = ProcessStartTicks(::getpid());
      const bool first = ::getpid() == 1 && own.has_value();
      // Number 2 of the host's /proc is another process of the host's.
      const bool noOther = !ProcessStartTicks(2).has_value();
      const qint64 said = own.value_or(-1);
      if (::write(told[1], &said, sizeof said) != sizeof said) ::_exit(3);
      ::_exit(first ? (noOther ? 0 : 5) : 4);
    }
    qint64 said = -1;
    if (inner < 0 || ::read(told[0], &said, sizeof said) != sizeof said) ::_exit(6);
    // The host's /proc, read here before the child is reaped, gives the child's start.
    if (ProcessStartTicks(inner) != said) ::_exit(7);
    int status = 0;
    if (::waitpid(inner, &status, 0) != inner || !WIFEXITED(status)) ::_exit(8);
    ::_exit(WEXITSTATUS(status));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no pid namespace of a test's own here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
