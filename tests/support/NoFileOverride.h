#pragma once
// Lets this thread meet file permissions as any user does while the object lives: the
// administrator's capabilities to write and search where the permissions refuse it are taken
// out of its effective set, and put back after (they stay permitted). A process without them
// is left as it is. Folders made read-only by a test are then read-only for the test itself.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

class ScopedNoFileOverride {
 public:
  ScopedNoFileOverride() {
    m_header.version = _LINUX_CAPABILITY_VERSION_3;
    m_header.pid = 0;
    if (::syscall(SYS_capget, &m_header, m_saved) != 0) return;
    __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_changed = ::syscall(SYS_capset, &m_header, lowered) == 0;
  }
  ~ScopedNoFileOverride() {
    if (m_changed) ::syscall(SYS_capset, &m_header, m_saved);
  }
  ScopedNoFileOverride(const ScopedNoFileOverride&) = delete;
  ScopedNoFileOverride& operator=(const ScopedNoFileOverride&) = delete;

 private:
  __user_cap_header_struct m_header{};
  __user_cap_data_struct m_saved[2]{};
  bool m_changed = false;
};

}  // namespace testsupport
