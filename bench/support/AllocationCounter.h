#pragma once
// Every benchmark shares one counting global operator new (a program can hold only one).
#include <atomic>

extern std::atomic<long> g_benchAllocations;
