#pragma once
// How long a test waits for what it needs to happen (a window shown, a process ended, a session
// gone, a key's effect): a guard against a hang, never a measure. Every such wait returns as soon
// as its event comes, so the bound costs nothing when the test passes; it only has to be far
// above what a loaded machine makes of the slowest event, so that the outcome never depends on
// the machine's load.
namespace testsupport {

// Milliseconds, for Qt's waits (QTest::qWaitFor, QProcess::waitForFinished) and the tests' own
// loops that poll a condition.
inline constexpr int kEventWaitMs = 300000;

}  // namespace testsupport
