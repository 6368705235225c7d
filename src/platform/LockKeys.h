#pragma once
// The state of the keyboard's lock keys (Caps Lock, Num Lock, Scroll Lock), as the keyboards'
// lights show it: the kernel's LED class folder holds one light per keyboard and lock (named
// "input3::capslock"), lit when its brightness is not 0; a lock is on when any keyboard's light
// is lit. The display server sets those lights, so the state is the same whichever window has
// the keyboard. A machine without them (a remote display, a container) reads every lock off.
#include <QString>

namespace platform {

struct LockKeyStates {
  bool capsLock = false;
  bool numLock = false;
  bool scrollLock = false;
  bool operator==(const LockKeyStates&) const = default;
};

// The states read from the LED class folder ("/sys/class/leds" unless given).
LockKeyStates ReadLockKeyStates(const QString& ledFolder = QString());

}  // namespace platform
