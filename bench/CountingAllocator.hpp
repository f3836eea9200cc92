#pragma once
#include <cstdint>

// The bench program's global operator new counts its calls, so a benchmark can show what a frame allocates.
namespace bench {
uint64_t HeapAllocations();
}
