// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a scratch directory, a hard failure for a
// broken property, and exercises set up from the generated working directory.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/exercise.h"
#include "core/notation/indices.h"
#include "core/records.h"
#include "core/setup.h"
#include "core/solver/solver.h"
#include "workbook/matrix/ctp_check.h"
#include "workbook/matrix/indices.h"
#include "workbook/matrix/mp_check.h"

namespace fuzz {

// A property the code under test promises; a broken one is a finding.
#define FUZZ_EXPECT(cond)                                                                    \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #cond);         \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

inline std::string_view bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Reads the input front to back; past its end every read is empty or zero.
class Input {
public:
    explicit Input(std::string_view in) : in_(in) {}
    std::uint8_t byte()
    {
        if (in_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(in_[0]);
        in_.remove_prefix(1);
        return b;
    }
    std::uint16_t u16()
    {
        const std::uint16_t lo = byte();
        return static_cast<std::uint16_t>(lo | byte() << 8);
    }
    std::string_view take(std::size_t n)
    {
        const std::string_view out = in_.substr(0, n);
        in_.remove_prefix(out.size());
        return out;
    }
    std::string_view rest() { return take(in_.size()); }
    // Pieces of the rest between newlines, at most `limit` of them.
    std::vector<std::string> lines(std::size_t limit)
    {
        std::vector<std::string> out;
        while (!in_.empty() && out.size() < limit) {
            const std::size_t nl = in_.find('\n');
            out.emplace_back(in_.substr(0, nl));
            in_.remove_prefix(nl == std::string_view::npos ? in_.size() : nl + 1);
        }
        return out;
    }
    bool empty() const { return in_.empty(); }

private:
    std::string_view in_;
};

// A directory of this process, removed at exit.
inline const std::filesystem::path& scratchDir()
{
    static const std::filesystem::path dir = [] {
        std::filesystem::path base = "/dev/shm";
        std::error_code ec;
        if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
        auto d = base / ("trainer-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return true;
    }();
    (void)cleanup;
    return dir;
}

// Records of a CSV text after its byte-order mark, as RFC 4180 reads
// them: each a list of fields; a text that breaks the form is a finding.
inline std::vector<std::vector<std::string>> csvRecords(std::string_view text, char separator)
{
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false, atStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') field += '"', ++i;
            else quoted = false;
        } else if (c == '"' && atStart) {
            quoted = true;
            atStart = false;
        } else if (c == separator) {
            record.push_back(field);
            field.clear();
            atStart = true;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(field);
            out.push_back(record);
            record.clear();
            field.clear();
            atStart = true;
            ++i;
        } else {
            FUZZ_EXPECT(c != '"' && c != '\r' && c != '\n');  // a bare quote or line end is not RFC 4180
            field += c;
            atStart = false;
        }
    }
    FUZZ_EXPECT(!quoted && record.empty() && field.empty());  // the text ends with a record's CR LF
    return out;
}

inline void writeFile(const std::filesystem::path& file, std::string_view content)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// Every exercise of the generated catalogue, set up as the program does.
inline const std::vector<trig::ExerciseState>& shippedExercises()
{
    static const std::vector<trig::ExerciseState> all = [] {
        std::vector<trig::ExerciseState> out;
        const std::filesystem::path dir = TRAINER_WORKDIR;
        const std::size_t count = trig::recordCount(dir / trig::kCatalogueFile, trig::kInfSize);
        for (std::size_t k = 0; k < count; ++k) {
            trig::ExerciseState s;
            s.SelectedTrigger = static_cast<int>(k);
            trig::setUpExerciseData(s, dir);
            out.push_back(std::move(s));
        }
        if (out.empty()) {
            std::fprintf(stderr, "no exercises in %s\n", TRAINER_WORKDIR);
            std::abort();
        }
        return out;
    }();
    return all;
}

// The exercise as stage 3 finds it: the reference matrix typed and accepted.
inline trig::ExerciseState withAcceptedMatrix(trig::ExerciseState s)
{
    for (int R = 0; R < 4 * s.BaseInputCount; ++R) s.MPAnswers[static_cast<std::size_t>(R)] = s.MPRef[R][0];
    const trig::CheckResult mp = trig::checkMP(s);
    if (!mp.accepted) {
        std::fprintf(stderr, "the reference matrix of exercise %d is refused\n", s.SelectedTrigger);
        std::abort();
    }
    return s;
}

// A right matrix the input chooses: each cell one of its reference's
// written forms, the variables of each row renamed to numbers no other row
// uses, from `firstIndex` on.
inline void typeRightMatrix(trig::ExerciseState& s, Input& in, int firstIndex)
{
    int next = firstIndex;
    for (int t = 0; t < trig::kMPRowCount; ++t) {
        std::map<std::string, int> names;
        for (int c = 0; c < s.BaseInputCount; ++c) {
            const std::size_t R = static_cast<std::size_t>(4 * c + t);
            const int forms = std::max(1, s.MPRefForms[R]);
            s.MPAnswers[R] = trig::notation::renumbered(s.MPRef[R][in.byte() % forms].str(), names, next);
        }
    }
}

// The right coded table for the accepted matrix: the synthesised trigger's
// next states, "x" in undefined rows, each row its transition's matrix row
// with variables numbered afresh from `firstIndex` on.
inline void typeCorrectTable(trig::ExerciseState& s, int firstIndex = 1)
{
    const int rows = 1 << (s.SynthInputCount + 1);
    int next = firstIndex;
    for (int r = 1; r <= rows; ++r) {
        const std::string q1 = s.SynthPTPRec.NextState[r - 1].str();
        s.CTPNextAnswers[r - 1] = q1;
        std::map<std::string, int> names;
        const int t = trig::transitionRow(r, q1);
        for (int k = 1; k <= s.BaseInputCount; ++k)
            s.CTPAnswers[k - 1][r - 1] =
                t == 0 ? std::string("x")
                       : trig::notation::renumbered(s.MPAnswers[4 * (k - 1) + t - 1].str(), names, next);
    }
}

// The exercise as the maps find it: matrix and coded table accepted.
inline trig::ExerciseState withAcceptedTable(trig::ExerciseState s)
{
    s = withAcceptedMatrix(std::move(s));
    typeCorrectTable(s);
    const trig::CheckResult ctp = trig::checkCTP(s);
    if (!ctp.accepted) {
        std::fprintf(stderr, "the right coded table of exercise %d is refused\n", s.SelectedTrigger);
        std::abort();
    }
    return s;
}

// One shipped exercise, chosen by a byte.
inline const trig::ExerciseState& exercise(std::uint8_t pick)
{
    const auto& all = shippedExercises();
    return all[pick % all.size()];
}

// A text width like a proportional font's: wider for capitals.
inline int textWidth(std::string_view t)
{
    int w = 0;
    for (const char c : t) w += c >= 'A' && c <= 'Z' ? 9 : 7;
    return w;
}

}  // namespace fuzz
