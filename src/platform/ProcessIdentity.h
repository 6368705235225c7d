#pragma once
// Which process of this host a process number names. A number alone names another process once
// its process ended and the number was given again, and another in each pid namespace of the host
// (a container sees its own numbers); the namespace and the process's start tell them apart.
#include <QtGlobal>
#include <optional>

namespace platform {

// The pid namespace in which this process's numbers are given (the inode of /proc/self/ns/pid);
// -1 when it cannot be read. The host's first namespace has one inode on every machine, so it
// tells no two hosts apart.
qint64 PidNamespace();
// When the process of that number in this process's namespace started, in clock ticks after the
// boot (field 22 of /proc/<pid>/stat); none when no such process runs or it cannot be read, and
// for any other process than this one when /proc shows another namespace's processes.
std::optional<qint64> ProcessStartTicks(qint64 pid);

}  // namespace platform
