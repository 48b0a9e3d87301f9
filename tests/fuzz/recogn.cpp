// SPDX-License-Identifier: GPL-3.0-or-later
// The recogniser of matrix expressions. Input: a byte, then either (high bit
// clear) the expression as it stands, or (high bit set) a shape of the
// notation (the byte's low bits) whose literals the next bytes choose, one
// each: the high bit inverts, the rest gives the index 1..99.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/recogn.h"
#include "tests/fuzz/fuzz_common.h"

namespace {

using trig::RecognResult;

void expectSlots(const RecognResult& r, std::string_view e)
{
    FUZZ_EXPECT(r.RecognCount == 1 || r.RecognCount == 2 || r.RecognCount == 4 || r.RecognCount == 6);
    FUZZ_EXPECT(r.RecognOut[0] == e.substr(0, trig::kEntryCap));
    for (int f = 1; f < 6; ++f) {
        FUZZ_EXPECT(r.RecognOut[f].size() <= static_cast<std::size_t>(trig::kEntryCap));
        if (f >= r.RecognCount) FUZZ_EXPECT(r.RecognOut[f].empty());
    }
}

// The shapes the reference files hold, with the number of their forms.
struct Shape {
    const char* pattern;  // "T" a literal outside the group, "P" one inside
    int forms;
};
constexpr Shape kShapes[] = {
    {"T+T", 2}, {"TT", 2}, {"TTT", 6}, {"T+T+T", 6}, {"T+TT", 4}, {"TT+T", 4}, {"T(P+P)", 4}, {"(P+P)T", 4},
};

std::string literal(std::uint8_t b)
{
    return std::string(1, b & 0x80 ? 'B' : 'b') + std::to_string(b % 0x80 % 99 + 1);
}

std::string sorted(std::string s)
{
    std::sort(s.begin(), s.end());
    return s;
}

// Every form of a well-shaped expression is a reordering of its characters.
void checkShape(std::uint8_t pick, fuzz::Input& in)
{
    const Shape& shape = kShapes[pick % std::size(kShapes)];
    std::string e;
    for (const char* c = shape.pattern; *c; ++c) e += *c == 'T' || *c == 'P' ? literal(in.byte()) : std::string(1, *c);
    const RecognResult r = trig::recogn(e);
    expectSlots(r, e);
    FUZZ_EXPECT(r.RecognCount == shape.forms);
    for (int f = 1; f < r.RecognCount; ++f) FUZZ_EXPECT(sorted(r.RecognOut[f].str()) == sorted(e));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(fuzz::bytes(data, size));
    const std::uint8_t mode = in.byte();
    if (mode & 0x80) {
        checkShape(mode, in);
    } else {
        const std::string_view e = in.rest();
        expectSlots(trig::recogn(e), e);
    }
    return 0;
}
