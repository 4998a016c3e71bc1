// libFuzzer targets for what a peer sends: the frame alone, or a host's and a client's session
// taking the frames (DEZOD_FUZZ_SESSION, scripts/fuzz).
#include <cstddef>
#include <cstdint>

#include "net/netfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (DEZOD_FUZZ_SESSION) net::fuzzNetSession(data, size);
  else net::fuzzNetBytes(data, size);
  return 0;
}
