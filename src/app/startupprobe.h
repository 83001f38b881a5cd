#pragma once

class QWidget;

// Measures a start: once the window has been painted for the first time, the probe
// writes "KELV_SHOWN_CPU_US <processor time in µs>" and "KELV_SHOWN <peak kB>" to the
// standard output, lets the start settle for two seconds, writes the same two lines for
// KELV_SETTLED and ends the event loop. The start-up benchmark reads these lines from the
// program and from a bare window alike.
namespace StartupProbe {

// The environment variable that switches the probe on.
inline constexpr char environmentVariable[] = "KELV_STARTUP_PROBE";

// True when the environment asks for the probe.
bool requested();

// Watches the first paint of the window or of anything in it.
void watch(QWidget* window);

// The process's peak resident memory so far in kB (VmHWM), 0 where unknown.
long peakMemoryKb();

} // namespace StartupProbe
