// libFuzzer's entry: every input that reads as a property list must write, read back and write
// again to the same text. Run it through tools/fuzz.sh.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "tests/fuzz/RoundTrip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault =
        fuzz::roundTripFault(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
