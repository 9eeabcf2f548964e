#pragma once
// The scheduling priority of a thread that the user waits for.

namespace morvane::platform {

/// Raises the calling thread's priority one step above the one it started
/// with (here: its nice value one lower; a thread's nice value is its own,
/// the other threads of the process keep theirs). Raising a priority needs a
/// right that an ordinary user usually lacks (CAP_SYS_NICE, or a nice limit
/// that allows it): the thread then keeps its priority. Returns whether the
/// priority was raised.
bool RaiseCurrentThreadPriority();

} // namespace morvane::platform
