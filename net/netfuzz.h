// Entry points for fuzzing what a peer sends. The first: any bytes go through a connection's
// reassembler in uneven pieces and through the check on receipt; a frame that is taken must come
// out the same after being sent again. The second: the frames reach a host and a client session,
// from a seated client, from a connection without a seat and from the host; afterwards both
// sessions must be whole (every count in its range) and still answer. Anything else aborts.
#pragma once
#include <cstddef>
#include <cstdint>

namespace net {

// Returns the number of frames taken. Shaped for a libFuzzer-style driver.
int fuzzNetBytes(const uint8_t* data, size_t size);
// Each piece of the input is one selector byte and up to 244 frame bytes; a selector's high bit
// puts both magic numbers in place, so that the payload's checks are reached. Returns the frames
// the sessions took.
int fuzzNetSession(const uint8_t* data, size_t size);

} // namespace net
