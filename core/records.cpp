// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "core/files/error_cause.h"
#include "core/files/platform.h"
#include "core/text.h"

namespace trig {

namespace fs = std::filesystem;

// Moves trigger records between structs and fixed-size byte images, and reads or writes whole
// files of them. Reading goes from readWholeFile through readAll, which cuts the bytes into
// records and hands each to a decode function; writing goes from writeAll through the `encode`
// overload of the record type. An encoder and its decoder spell out the same byte offsets, so the
// two must change together. Lookups and single-record reads load the file afresh on each call.
// File trouble surfaces as FileError, while a key without a match is an empty optional.
FileError::FileError(const fs::path& file, const std::string& cause) : FileError(file, file.filename().string(), cause)
{
}

// Only the message uses `shown`; file() keeps the path as passed and cause() the bare reason, so a
// caller can word its own text from the parts.
FileError::FileError(const fs::path& file, const std::string& shown, const std::string& cause)
    : std::runtime_error(arg(translate("Records", "Файл \"%1\": %2"), {shown, cause})), file_(file), cause_(cause)
{
}

namespace {

// Writes fields at fixed offsets of one record image (the catalogue's and
// the reference files' binary records), zero-filled first.
class RecordImageWriter {
public:
    // The encoders pass an uninitialised array, and no later call touches gaps such as bytes 18
    // and 19 of a TTriggerInf; without this fill they would hold stray memory.
    explicit RecordImageWriter(std::span<std::uint8_t> out) : out_(out) { std::fill(out_.begin(), out_.end(), 0); }

    template <int K>
    void str(std::size_t offset, const ShortString<K>& s)
    {
        // A ShortString never exceeds its K characters, and the capacities used here are 25 or
        // less, so the length fits one byte and the text stays inside its field of K + 1 bytes.
        out_[offset] = static_cast<std::uint8_t>(s.size());
        std::memcpy(out_.data() + offset + 1, s.str().data(), s.size());
    }
    void i32(std::size_t offset, std::int32_t v)
    {
        auto u = static_cast<std::uint32_t>(v);
        // Shifting an unsigned copy gives the same bytes on a host of either byte order: 258 is
        // stored as 02 01 00 00 and -1 as FF FF FF FF.
        for (int b = 0; b < 4; ++b) out_[offset + b] = static_cast<std::uint8_t>(u >> (8 * b));
    }

private:
    std::span<std::uint8_t> out_;
};

// Reads fields at fixed offsets of one record image.
class RecordImageReader {
public:
    explicit RecordImageReader(std::span<const std::uint8_t> in) : in_(in) {}

    // A length byte beyond the capacity is clamped to the capacity.
    template <int K>
    ShortString<K> str(std::size_t offset) const
    {
        // A damaged length, say 200 in a two-character name, would otherwise pull in the
        // neighbouring fields or run past the image.
        std::size_t len = std::min<std::size_t>(in_[offset], K);
        return ShortString<K>(std::string_view(reinterpret_cast<const char*>(in_.data() + offset + 1), len));
    }
    std::int32_t i32(std::size_t offset) const
    {
        std::uint32_t u = 0;
        // The byte is widened to unsigned before the shift, since a plain int shifted by 24 could
        // reach the sign bit.
        for (int b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>(in_[offset + b]) << (8 * b);
        return static_cast<std::int32_t>(u);
    }

private:
    std::span<const std::uint8_t> in_;
};

// One length byte and two characters make 3 bytes a name, so a group of three takes 9.
constexpr std::size_t kNameSize = kNameCap + 1;

void writeGroup(RecordImageWriter& w, std::size_t offset, const InputGroup& g)
{
    for (int k = 0; k < kMaxInputs; ++k) w.str(offset + kNameSize * k, g[k]);
}
void writeMarks(RecordImageWriter& w, std::size_t offset, const MarkGroup& m)
{
    for (int k = 0; k < kMaxInputs; ++k) w.i32(offset + 4 * k, m[k]);
}
InputGroup readGroup(const RecordImageReader& r, std::size_t offset)
{
    InputGroup g;
    for (int k = 0; k < kMaxInputs; ++k) g[k] = r.str<kNameCap>(offset + kNameSize * k);
    return g;
}
MarkGroup readMarks(const RecordImageReader& r, std::size_t offset)
{
    MarkGroup m{};
    for (int k = 0; k < kMaxInputs; ++k) m[k] = r.i32(offset + 4 * k);
    return m;
}

// recordCount does not open the file, so the folder error is made here from a fault code instead
// of being taken from a failed open.
std::string notAFile()
{
    return fileErrorCause(platform::errorOf(platform::Fault::IsFolder), FileAccess::Read);
}

std::string noRecord(int n)
{
    return arg(translate("Records", "нет записи номер %1"), {static_cast<long long>(n)});
}

// `limit` counts records, not bytes. The byte ceiling is readWholeFile's default of 1 MiB, which
// holds even when `limit` is SIZE_MAX.
template <typename Record, std::size_t Size, typename Decode>
std::vector<Record> readAll(const fs::path& file, std::size_t limit, Decode decode)
{
    const std::string bytes = readWholeFile(file);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // Integer division drops a partial tail: 300 bytes of 124-byte records give n = 2, and the
    // last 52 bytes are not decoded.
    const std::size_t n = std::min(bytes.size() / Size, limit);
    std::vector<Record> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(decode(std::span<const std::uint8_t, Size>(data + i * Size, Size)));
    return out;
}

template <typename Record, std::size_t Size>
void writeAll(const fs::path& file, std::span<const Record> records)
{
    // Keeps an error code left by an earlier call from being reported as the reason this open
    // failed.
    platform::clearLibraryError();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw FileError(file, fileErrorCause(platform::libraryError(platform::Fault::Denied), FileAccess::Read));
    for (const Record& r : records) {
        // The record type picks the encoder, and the array type makes a Size that differs from
        // that encoder's result a compile error.
        const std::array<std::uint8_t, Size> bytes = encode(r);
        out.write(reinterpret_cast<const char*>(bytes.data()), Size);
    }
    // Buffered bytes may leave the stream only at close, so the test comes after it; an earlier
    // test could miss a full disk.
    out.close();
    if (!out) throw FileError(file, translate("Records", "ошибка записи"));
}

}  // namespace

std::string readWholeFile(const fs::path& file, std::size_t limit)
{
    Expected<std::string, platform::ReadFailure> bytes = platform::readRegularFile(file, limit);
    if (bytes) return std::move(*bytes);
    // Two kinds have a wording of their own; Error leaves the switch and is worded from the
    // system's error below.
    switch (bytes.error().kind) {
    case platform::ReadFailure::NotRegular:
        throw FileError(file, translate("Records", "не обычный файл (устройство или канал)"));
    case platform::ReadFailure::TooLarge:
        throw FileError(file, arg(translate("Records", "файл больше %1 КБ: это не файл программы"),
                                  {static_cast<long long>(limit / 1024)}));
    case platform::ReadFailure::Error: break;
    }
    throw FileError(file, fileErrorCause(bytes.error().error, FileAccess::Read));
}

std::array<std::uint8_t, kInfSize> encode(const TTriggerInf& r)
{
    std::array<std::uint8_t, kInfSize> out;
    RecordImageWriter w(out);
    writeGroup(w, 0, r.SynthInputs);
    writeGroup(w, 9, r.BaseInputs);
    // The names end at byte 18 and the marks start at 20, a multiple of 4. Two mark groups of 12
    // bytes lead to 44, three formulas of 26 bytes lead to 122, and two zero bytes fill the record
    // to 124.
    writeMarks(w, 20, r.SynthMarks);
    writeMarks(w, 32, r.BaseMarks);
    for (int k = 0; k < kMaxInputs; ++k) w.str(44 + (kFormulaCap + 1) * k, r.OptimalFunctions[k]);
    return out;
}

std::array<std::uint8_t, kPtpSize> encode(const TTriggerPTP& r)
{
    std::array<std::uint8_t, kPtpSize> out;
    RecordImageWriter w(out);
    writeGroup(w, 0, r.Inputs);
    // The only name group ends at byte 9, so bytes 9 to 11 are a gap. Sixteen states of 2 bytes,
    // from 24 on, end exactly at 56.
    writeMarks(w, 12, r.Marks);
    for (int i = 0; i < kPtpRows; ++i) w.str(24 + (kStateCap + 1) * i, r.NextState[i]);
    return out;
}

std::array<std::uint8_t, kBaseMPSize> encode(const TTriggerBaseMP& r)
{
    std::array<std::uint8_t, kBaseMPSize> out;
    RecordImageWriter w(out);
    writeGroup(w, 0, r.Inputs);
    writeMarks(w, 12, r.Marks);
    // Twelve entries of 21 bytes take 252 bytes after the first 24, which gives 276.
    for (int k = 0; k < kMatrixEntries; ++k) w.str(24 + (kEntryCap + 1) * k, r.Matrix[k]);
    return out;
}

TTriggerInf decodeInf(std::span<const std::uint8_t, kInfSize> bytes)
{
    RecordImageReader rd(bytes);
    TTriggerInf r;
    r.SynthInputs = readGroup(rd, 0);
    r.BaseInputs = readGroup(rd, 9);
    r.SynthMarks = readMarks(rd, 20);
    r.BaseMarks = readMarks(rd, 32);
    for (int k = 0; k < kMaxInputs; ++k) r.OptimalFunctions[k] = rd.str<kFormulaCap>(44 + (kFormulaCap + 1) * k);
    return r;
}

TTriggerPTP decodePtp(std::span<const std::uint8_t, kPtpSize> bytes)
{
    RecordImageReader rd(bytes);
    TTriggerPTP r;
    r.Inputs = readGroup(rd, 0);
    r.Marks = readMarks(rd, 12);
    for (int i = 0; i < kPtpRows; ++i) r.NextState[i] = rd.str<kStateCap>(24 + (kStateCap + 1) * i);
    return r;
}

TTriggerBaseMP decodeBaseMP(std::span<const std::uint8_t, kBaseMPSize> bytes)
{
    RecordImageReader rd(bytes);
    TTriggerBaseMP r;
    r.Inputs = readGroup(rd, 0);
    r.Marks = readMarks(rd, 12);
    for (int k = 0; k < kMatrixEntries; ++k) r.Matrix[k] = rd.str<kEntryCap>(24 + (kEntryCap + 1) * k);
    return r;
}

std::vector<TTriggerInf> readCatalogue(const fs::path& file, std::size_t limit)
{
    return readAll<TTriggerInf, kInfSize>(file, limit, decodeInf);
}

std::vector<TTriggerPTP> readPtpFile(const fs::path& file)
{
    return readAll<TTriggerPTP, kPtpSize>(file, SIZE_MAX, decodePtp);
}

std::vector<TTriggerBaseMP> readBaseMPFile(const fs::path& file)
{
    return readAll<TTriggerBaseMP, kBaseMPSize>(file, SIZE_MAX, decodeBaseMP);
}

// Asks the file system for the size and reads nothing, so neither the 1 MiB ceiling nor
// kMaxCatalogue applies. `recordSize` must not be zero.
std::size_t recordCount(const fs::path& file, std::size_t recordSize)
{
    std::error_code ec;
    // A folder is sorted out first to get its own wording. An error of this test is overwritten by
    // the file_size call, which is the one that reports a missing file.
    if (fs::is_directory(file, ec)) throw FileError(file, notAFile());
    const auto size = fs::file_size(file, ec);
    if (ec) throw FileError(file, ec.message());
    return static_cast<std::size_t>(size / recordSize);
}

TTriggerInf readCatalogueRecord(const fs::path& file, int n)
{
    const std::string bytes = readWholeFile(file);
    // The sign is tested before the cast, which would turn -1 into a huge index. A file of 372
    // bytes has records 0 to 2, and record 2 starts at byte 248.
    if (n < 0 || static_cast<std::size_t>(n) >= bytes.size() / kInfSize) throw FileError(file, noRecord(n));
    return decodeInf(std::span<const std::uint8_t, kInfSize>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()) + static_cast<std::size_t>(n) * kInfSize, kInfSize));
}

void writeCatalogue(const fs::path& file, std::span<const TTriggerInf> records)
{
    writeAll<TTriggerInf, kInfSize>(file, records);
}

void writePtpFile(const fs::path& file, std::span<const TTriggerPTP> records)
{
    writeAll<TTriggerPTP, kPtpSize>(file, records);
}

void writeBaseMPFile(const fs::path& file, std::span<const TTriggerBaseMP> records)
{
    writeAll<TTriggerBaseMP, kBaseMPSize>(file, records);
}

std::optional<TTriggerPTP> lookupPtp(const fs::path& file, const TriggerKey& key)
{
    // The match is copied into the result, since the vector it sits in dies with the loop. Names
    // are compared untrimmed: "R" does not match "R ".
    for (const TTriggerPTP& r : readPtpFile(file))
        if (matchesKey(r, key)) return r;
    return std::nullopt;
}

std::optional<TTriggerBaseMP> lookupBaseMP(const fs::path& file, const TriggerKey& key)
{
    for (const TTriggerBaseMP& r : readBaseMPFile(file))
        if (matchesKey(r, key)) return r;
    return std::nullopt;
}

std::string trimmedInputName(std::string_view name)
{
    // The cast matters where char is signed: bytes from 0x80 up, such as Cyrillic letters in code
    // page 1251, would be negative and pass for blanks.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    // For "R " `b` stays 0 and `e` drops to 1. A name of blanks alone ends with `b` equal to `e`
    // and gives an empty string.
    std::size_t b = 0, e = name.size();
    while (b < e && blank(name[b])) ++b;
    while (e > b && blank(name[e - 1])) --e;
    return std::string(name.substr(b, e - b));
}

int inputCount(const InputGroup& group)
{
    // Counting stops at the first blank slot, so {"J", "", "K"} gives 1, not 2.
    int n = 0;
    while (n < kMaxInputs && !trimmedInputName(group[n]).empty()) ++n;
    return n;
}

bool isInverted(const InputName& name)
{
    // Looks at the raw, untrimmed text; the size test keeps a one-letter name from being read past
    // its end.
    return name.size() >= 2 && name[1] == '*';
}

char inputLetter(const InputName& name)
{
    return name.empty() ? ' ' : name[0];
}

bool isSynchronous(const TTriggerInf& r)
{
    // Only slot 0 of each group counts, so a C in a later slot does not make the exercise
    // synchronous.
    return inputLetter(r.SynthInputs[0]) == 'C' || inputLetter(r.BaseInputs[0]) == 'C';
}

}  // namespace trig
