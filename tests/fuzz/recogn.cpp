// The recogniser of matrix expressions on arbitrary text. Input: the
// expression.
#include <cstddef>
#include <cstdint>

#include "data/recogn.h"
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view e = fuzz::bytes(data, size);
    const trig::RecognResult r = trig::recogn(e);
    FUZZ_EXPECT(r.RecognCount == 1 || r.RecognCount == 2 || r.RecognCount == 4 || r.RecognCount == 6);
    FUZZ_EXPECT(r.RecognOut[0] == e.substr(0, trig::kEntryCap));
    for (int f = 1; f < 6; ++f) {
        FUZZ_EXPECT(r.RecognOut[f].size() <= static_cast<std::size_t>(trig::kEntryCap));
        if (f >= r.RecognCount) FUZZ_EXPECT(r.RecognOut[f].empty());
    }
    return 0;
}
