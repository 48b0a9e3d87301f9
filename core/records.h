// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed-size record files of the catalogue and the reference tables.
//
// All three files are sequences of fixed records, no header, little-endian
// int32 and length-prefixed short strings in code page 1251. Arrays here are
// 0-based: field [k] of the file layout is element k - 1.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace trig {

// Capacities of the short strings used by the formats.
inline constexpr int kStateCap = 1;     // Q(t+1) values
inline constexpr int kNameCap = 2;      // input names, variable indices
inline constexpr int kEntryCap = 20;    // matrix, table and map entries
inline constexpr int kFormulaCap = 25;  // optimal functions in the catalogue

// Record sizes in bytes.
inline constexpr std::size_t kInfSize = 124;
inline constexpr std::size_t kPtpSize = 56;
inline constexpr std::size_t kBaseMPSize = 276;

inline constexpr int kMaxInputs = 3;
inline constexpr int kPtpRows = 16;
inline constexpr int kMatrixEntries = 12;
// Record numbers 0..500 fit the selection window.
inline constexpr int kMaxCatalogue = 501;

inline constexpr const char* kCatalogueFile = "TriggersInf.dat";
inline constexpr const char* kPtpFile = "TriggerPTP.dat";
inline constexpr const char* kBaseMPFile = "TriggerBaseMP.dat";

// A length-prefixed string of capacity K: never longer than K characters.
template <int K>
class ShortString {
public:
    ShortString() = default;
    ShortString(std::string_view s) { assign(s); }  // NOLINT: implicit by design
    ShortString(const char* s) { assign(s); }       // NOLINT
    ShortString(const std::string& s) { assign(s); }  // NOLINT

    // Keeps the first K characters, as storing into a short string does.
    void assign(std::string_view s) { text_.assign(s.substr(0, std::min<std::size_t>(s.size(), K))); }
    const std::string& str() const { return text_; }
    operator std::string_view() const { return text_; }  // NOLINT
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    char operator[](std::size_t i) const { return text_[i]; }
    void clear() { text_.clear(); }
    // Appends one character if there is room; returns whether it fitted.
    bool push_back(char c)
    {
        if (text_.size() >= K) return false;
        text_.push_back(c);
        return true;
    }
    void pop_back()
    {
        if (!text_.empty()) text_.pop_back();
    }
    static constexpr int capacity() { return K; }

    friend bool operator==(const ShortString& a, const ShortString& b) = default;
    friend bool operator==(const ShortString& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const ShortString& a, const char* b) { return a.text_ == b; }
    friend bool operator==(const ShortString& a, const std::string& b) { return a.text_ == b; }

private:
    std::string text_;
};

using InputName = ShortString<kNameCap>;
using InputGroup = std::array<InputName, kMaxInputs>;
using MarkGroup = std::array<std::int32_t, kMaxInputs>;

// One exercise of the catalogue (124 bytes).
struct TTriggerInf {
    InputGroup SynthInputs;
    InputGroup BaseInputs;
    MarkGroup SynthMarks{};
    MarkGroup BaseMarks{};
    std::array<ShortString<kFormulaCap>, kMaxInputs> OptimalFunctions;

    friend bool operator==(const TTriggerInf&, const TTriggerInf&) = default;
};

// The full transition table of one trigger (56 bytes).
struct TTriggerPTP {
    InputGroup Inputs;
    MarkGroup Marks{};
    std::array<ShortString<kStateCap>, kPtpRows> NextState;

    friend bool operator==(const TTriggerPTP&, const TTriggerPTP&) = default;
};

// The transition matrix of one base trigger (276 bytes).
struct TTriggerBaseMP {
    InputGroup Inputs;
    MarkGroup Marks{};
    std::array<ShortString<kEntryCap>, kMatrixEntries> Matrix;

    friend bool operator==(const TTriggerBaseMP&, const TTriggerBaseMP&) = default;
};

// A file that is missing, unreadable or unwritable, or a record that is not
// there. The message names the file and the cause.
class FileError : public std::runtime_error {
public:
    FileError(const std::filesystem::path& file, const std::string& cause);
    // The message names the file as `shown`, its name under the working
    // directory ("en/HelpPTP.rtf"), instead of its bare file name.
    FileError(const std::filesystem::path& file, const std::string& shown, const std::string& cause);
    const std::filesystem::path& file() const { return file_; }
    const std::string& cause() const { return cause_; }

private:
    std::filesystem::path file_;
    std::string cause_;
};

// The most bytes a file the program or its tools read whole may have: a
// data file, a help text, a list a teacher writes. The shipped catalogue is
// some 15 KB, a full one of kMaxCatalogue records 62 KB.
inline constexpr std::size_t kMaxReadBytes = 1024 * 1024;
// The whole file as bytes; FileError when it is missing, a folder, not a
// regular file (a device or a pipe is never opened), larger than `limit`
// or unreadable.
std::string readWholeFile(const std::filesystem::path& file, std::size_t limit = kMaxReadBytes);

// A trigger name: three input names and three marks.
struct TriggerKey {
    InputGroup inputs;
    MarkGroup marks{};
};

// Byte images of one record. Decoding clamps a length byte beyond the
// capacity to the capacity; encoding writes gaps and unused bytes as zero.
std::array<std::uint8_t, kInfSize> encode(const TTriggerInf& r);
std::array<std::uint8_t, kPtpSize> encode(const TTriggerPTP& r);
std::array<std::uint8_t, kBaseMPSize> encode(const TTriggerBaseMP& r);
TTriggerInf decodeInf(std::span<const std::uint8_t, kInfSize> bytes);
TTriggerPTP decodePtp(std::span<const std::uint8_t, kPtpSize> bytes);
TTriggerBaseMP decodeBaseMP(std::span<const std::uint8_t, kBaseMPSize> bytes);

// Whole files. Readers take the whole records of the file (a trailing partial
// record is not counted) and at most `limit` of them.
std::vector<TTriggerInf> readCatalogue(const std::filesystem::path& file, std::size_t limit = kMaxCatalogue);
std::vector<TTriggerPTP> readPtpFile(const std::filesystem::path& file);
std::vector<TTriggerBaseMP> readBaseMPFile(const std::filesystem::path& file);
// Record n (from 0) of the catalogue; FileError when the file has no such record.
TTriggerInf readCatalogueRecord(const std::filesystem::path& file, int n);
// Number of whole records of `recordSize` bytes in the file.
std::size_t recordCount(const std::filesystem::path& file, std::size_t recordSize);

void writeCatalogue(const std::filesystem::path& file, std::span<const TTriggerInf> records);
void writePtpFile(const std::filesystem::path& file, std::span<const TTriggerPTP> records);
void writeBaseMPFile(const std::filesystem::path& file, std::span<const TTriggerBaseMP> records);

// Whether a reference record's three names (length and characters) and
// three marks equal the key.
template <typename Record>
bool matchesKey(const Record& r, const TriggerKey& key)
{
    return r.Inputs == key.inputs && r.Marks == key.marks;
}

// First record whose three names (length and characters) and three marks
// equal the key; nothing when none does.
std::optional<TTriggerPTP> lookupPtp(const std::filesystem::path& file, const TriggerKey& key);
std::optional<TTriggerBaseMP> lookupBaseMP(const std::filesystem::path& file, const TriggerKey& key);

// An input slot's text ("J*", "R ") with the blanks and control characters
// (every byte up to the space) around it removed.
std::string trimmedInputName(std::string_view name);
// Leading slots of a group whose trimmed text is not empty (0..3).
int inputCount(const InputGroup& group);
// An inverted input has "*" as its second character.
bool isInverted(const InputName& name);
// Letter of an input (its first character), a space for an empty slot.
char inputLetter(const InputName& name);
// An exercise is synchronous when the first synthesised or first base input is C.
bool isSynchronous(const TTriggerInf& r);

}  // namespace trig
