// An entry point for fuzzing the receipt of frames: any bytes, as a peer might send them, go through
// a connection's reassembler in uneven pieces and through the check on receipt. A frame that is
// taken must come out the same after being sent again; anything else aborts.
#pragma once
#include <cstddef>
#include <cstdint>

namespace net {

// Returns the number of frames taken. Shaped for a libFuzzer-style driver.
int fuzzNetBytes(const uint8_t* data, size_t size);

} // namespace net
