#pragma once

// The child side of bench_startup: once the application object exists, the first paint of a main
// window prints "first-paint-ns <n>", n being the nanoseconds since the moment the benchmark wrote
// into LUMO_BENCH_SPAWN_NS just before starting this process, and ends the process at once.
void InstallFirstPaintProbe();

// CLOCK_MONOTONIC, shared by every process of the machine.
long long MonotonicNanoseconds();
