// SPDX-License-Identifier: GPL-3.0-or-later
// The record readers on arbitrary file contents: the same bytes read as the
// catalogue, the full-table file and the matrix file, through the files and
// through the record decoders. Input: the file; its first byte (signed) is
// also the catalogue record asked for.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/records.h"
#include "core/setup.h"
#include "tests/fuzz/fuzz_common.h"

namespace {

using namespace trig;

// A decoded record encodes to bytes that decode to the same record.
template <std::size_t Size, typename Record, typename Decode>
void expectRoundTrip(const Record& r, Decode decode)
{
    const std::array<std::uint8_t, Size> image = encode(r);
    FUZZ_EXPECT(decode(std::span<const std::uint8_t, Size>(image)) == r);
}

void expectShortStrings(const InputGroup& g)
{
    for (const InputName& n : g) FUZZ_EXPECT(n.size() <= kNameCap);
}

// The set-up's record check and the name rules never go past a group.
void checkGroup(InputGroup names, MarkGroup marks)
{
    int count = inputCount(names);
    FUZZ_EXPECT(count >= 0 && count <= kMaxInputs);
    normaliseGroup(names, marks, count);
    for (const InputName& n : names) {
        (void)isInverted(n);
        (void)inputLetter(n);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view in = fuzz::bytes(data, size);
    const auto& dir = fuzz::scratchDir();
    const auto file = dir / "records.dat";
    fuzz::writeFile(file, in);

    const auto catalogue = readCatalogue(file);
    FUZZ_EXPECT(catalogue.size() == std::min<std::size_t>(size / kInfSize, kMaxCatalogue));
    FUZZ_EXPECT(recordCount(file, kInfSize) == size / kInfSize);
    const auto ptp = readPtpFile(file);
    FUZZ_EXPECT(ptp.size() == size / kPtpSize);
    const auto baseMP = readBaseMPFile(file);
    FUZZ_EXPECT(baseMP.size() == size / kBaseMPSize);

    for (const TTriggerInf& r : catalogue) {
        expectRoundTrip<kInfSize>(r, decodeInf);
        expectShortStrings(r.SynthInputs);
        expectShortStrings(r.BaseInputs);
        for (const auto& f : r.OptimalFunctions) FUZZ_EXPECT(f.size() <= kFormulaCap);
        checkGroup(r.SynthInputs, r.SynthMarks);
        checkGroup(r.BaseInputs, r.BaseMarks);
        (void)recordFault(r);
        (void)isSynchronous(r);
        (void)hasReferences(r, ptp, baseMP);
    }
    for (const TTriggerPTP& r : ptp) {
        expectRoundTrip<kPtpSize>(r, decodePtp);
        expectShortStrings(r.Inputs);
    }
    for (const TTriggerBaseMP& r : baseMP) {
        expectRoundTrip<kBaseMPSize>(r, decodeBaseMP);
        for (const auto& e : r.Matrix) FUZZ_EXPECT(e.size() <= kEntryCap);
    }

    const int n = size > 0 ? static_cast<std::int8_t>(data[0]) : 0;
    try {
        const TTriggerInf r = readCatalogueRecord(file, n);
        FUZZ_EXPECT(n >= 0 && static_cast<std::size_t>(n) < size / kInfSize);
        FUZZ_EXPECT(r == catalogue[static_cast<std::size_t>(n)]);
    } catch (const FileError&) {
        FUZZ_EXPECT(n < 0 || static_cast<std::size_t>(n) >= size / kInfSize);
    }

    // The lookups find the first record with a key, as a scan of the file does.
    if (!ptp.empty()) {
        const TriggerKey key{ptp.back().Inputs, ptp.back().Marks};
        const auto found = lookupPtp(file, key);
        FUZZ_EXPECT(found.has_value() && matchesKey(*found, key));
    }
    if (!baseMP.empty()) {
        const TriggerKey key{baseMP.back().Inputs, baseMP.back().Marks};
        const auto found = lookupBaseMP(file, key);
        FUZZ_EXPECT(found.has_value() && matchesKey(*found, key));
    }
    return 0;
}
