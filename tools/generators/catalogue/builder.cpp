// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/generators/catalogue/builder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/exercise_name.h"
#include "core/strings.h"
#include "tools/generators/catalogue/matrix.h"

namespace trig::catalogue {

namespace {

// Turns a text list of trigger pairs into exercise records and the trigger tables that go with
// them. parseSource yields the pairs, buildCatalogue has each one optimised and either ships it or
// leaves it out, and report and writeCatalogueFiles only read the finished Catalogue. Two kinds of
// failure are kept apart: a pair that cannot be shipped merely gets a reason, while a bad source
// line, a failed matrix proof, a too cheap zero map or too many tiles throws BuildError and ends
// the build. An empty reason is what marks an exercise as shipped.
bool sameKey(const TriggerKey& a, const InputGroup& inputs, const MarkGroup& marks)
{
    return a.inputs == inputs && a.marks == marks;
}

// Empty only for a unique optimum, which buildCatalogue takes as leave to go on to formulaReason.
// The optimiser's own detail, where it has one, follows in brackets.
std::string verdictReason(const optimum::Result& r)
{
    std::string why;
    switch (r.verdict) {
    case optimum::Verdict::Unique: return {};
    case optimum::Verdict::Tie: why = "more than one optimal set of formulas"; break;
    case optimum::Verdict::NeedsZero: why = "an optimal coding needs a constant-0 input function, which is never confirmed optimal"; break;
    case optimum::Verdict::NoVariant: why = "every coding variant has a constant-0 input function"; break;
    }
    return r.reason.empty() ? why : why + " (" + r.reason + ")";
}

// Why formulas that are unique still cannot be shipped, or nothing.
std::string formulaReason(const optimum::Result& r, const NormalisedInputs& base)
{
    // Only the first `base.count` formulas belong to real inputs of the base trigger.
    for (int k = 0; k < base.count; ++k) {
        const std::string& f = r.formulas[static_cast<std::size_t>(k)];
        const std::string who =
            "the formula of " + std::string(trimmed(base.names[static_cast<std::size_t>(k)].str())) + " (" + f + ")";
        if (f.empty()) return who + " is empty";
        if (f.size() > static_cast<std::size_t>(kFormulaCap))
            return who + " has " + std::to_string(f.size()) + " characters, more than " + std::to_string(kFormulaCap) + " fit";
        // Terms are joined by '+', so five terms hold four of them and a fifth '+' means a sixth
        // term.
        if (std::count(f.begin(), f.end(), '+') > 4)
            return who + " has more than five terms, so it can never be confirmed optimal";
    }
    return {};
}

std::string costText(const optimum::Cost& c)
{
    return std::to_string(c.literals) + " literals, " + std::to_string(c.terms) + " terms";
}

std::string searchSpaceText(double v)
{
    char buf[64];
    // Below this bound a double holds every whole number exactly and is printed in full; larger
    // values are shortened to three digits, as in 2e+20.
    if (v < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

}  // namespace

std::vector<SourceLine> parseSource(std::string_view text)
{
    std::vector<SourceLine> out;
    std::istringstream in{std::string(text)};
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the numbers in messages match the source
        // file.
        ++line;
        // Without a '#' the position is npos and substr keeps the whole line. "a / b # note"
        // leaves "a / b".
        const std::string s(trimmed(std::string_view(raw).substr(0, raw.find('#'))));
        if (s.empty()) continue;
        const auto slash = s.find('/');
        // Exactly one slash is allowed; none or a second one is an error.
        if (slash == std::string::npos || s.find('/', slash + 1) != std::string::npos)
            throw BuildError("line " + std::to_string(line) + ": expected \"synthesised / base\", found \"" + s + "\"");
        const std::string left(trimmed(std::string_view(s).substr(0, slash)));
        const std::string right(trimmed(std::string_view(s).substr(slash + 1)));
        const auto synth = parseTrigger(left);
        const auto base = parseTrigger(right);
        if (!synth) throw BuildError("line " + std::to_string(line) + ": unknown trigger \"" + left + "\"");
        if (!base) throw BuildError("line " + std::to_string(line) + ": unknown trigger \"" + right + "\"");
        out.push_back({line, *synth, *base});
    }
    return out;
}

// States the task as a table: for every input vector and present state of the synthesised trigger,
// which input vectors of the base trigger bring about the required next state.
optimum::Problem codingProblem(const TriggerType& synth, const TriggerType& base)
{
    const NormalisedInputs s = normalisedInputs(synth);
    const NormalisedInputs b = normalisedInputs(base);
    optimum::Problem p;
    p.synthInputs = s.count;
    p.baseInputs = b.count;
    p.letters = {' ', ' ', ' '};
    for (int i = 0; i < s.count; ++i) p.letters[static_cast<std::size_t>(i)] = s.letter(i);
    // One row for each input vector and state: two inputs give 8 rows.
    const int rows = 1 << (s.count + 1);
    const unsigned vectors = 1u << b.count;
    for (int r = 0; r < rows; ++r) {
        // The lowest bit of the row number is the present state and the rest is the input vector:
        // row 5 (binary 101) is state 1 with vector 2.
        const int q = r & 1;
        const char next = nextState(synth, static_cast<unsigned>(r) >> 1, q);
        std::uint8_t mask = 0;
        // Bit v is set when base vector v leads from q to the required state. An 'x' accepts every
        // vector, so two base inputs give 15. Eight bits suffice for up to three base inputs.
        for (unsigned v = 0; v < vectors; ++v)
            if (next == 'x' || nextState(base, v, q) == next) mask = static_cast<std::uint8_t>(mask | (1u << v));
        p.allowed.push_back(mask);
    }
    return p;
}

std::string exerciseName(const TriggerType& synth, const TriggerType& base)
{
    return trig::exerciseName(typeName(synth), typeName(base));
}

void proveAllMatrices()
{
    for (const TriggerType& t : allTriggerTypes())
        if (const auto proof = proveMatrix(t, referenceMatrix(t)); !proof)
            throw BuildError("matrix proof failed: " + proof.error().message());
}

Catalogue buildCatalogue(const std::vector<SourceLine>& source)
{
    // Runs before any record is made, because baseMPRecord below copies from the same reference
    // matrices.
    proveAllMatrices();
    Catalogue c;
    std::vector<std::pair<TriggerType, TriggerType>> seen;
    auto addPtp = [&](const TriggerType& t) {
        const TriggerKey key = catalogueKey(t);
        // Records are compared by inputs and marks, so types that share both share one entry, and
        // each is stored once however many exercises use it.
        for (const TTriggerPTP& p : c.ptp)
            if (sameKey(key, p.Inputs, p.Marks)) return;
        c.ptp.push_back(ptpRecord(t));
    };
    auto addBaseMP = [&](const TriggerType& t) {
        const TriggerKey key = catalogueKey(t);
        for (const TTriggerBaseMP& m : c.baseMP)
            if (sameKey(key, m.Inputs, m.Marks)) return;
        c.baseMP.push_back(baseMPRecord(t, referenceMatrix(t)));
    };

    for (const SourceLine& line : source) {
        Exercise e;
        e.line = line.line;
        e.synth = line.synth;
        e.base = line.base;
        const NormalisedInputs base = normalisedInputs(line.base);
        // Only the same pair in the same order is a repeat; the first one stands, and the repeat
        // is not optimised but still reaches the report.
        if (std::find(seen.begin(), seen.end(), std::pair{line.synth, line.base}) != seen.end()) {
            e.reason = "listed twice";
        } else {
            seen.emplace_back(line.synth, line.base);
            e.result = optimum::optimise(codingProblem(line.synth, line.base));
            e.reason = verdictReason(e.result);
            // The formulas are looked at only once the verdict has raised no objection, so the
            // first reason found is the one reported.
            if (e.reason.empty()) e.reason = formulaReason(e.result, base);
        }
        e.shipped = e.reason.empty();
        if (e.shipped) {
            // A variant with a map typed as "0" is never confirmed optimal:
            // none may be as cheap as the optimum the exercise ships.
            e.zeroMapCost = optimum::cheapestWithZeroMap(codingProblem(line.synth, line.base));
            // Throws before anything of this exercise enters the catalogue's lists.
            checkZeroMapsCostMore(e);
            const TriggerKey sk = catalogueKey(line.synth), bk = catalogueKey(line.base);
            e.record.SynthInputs = sk.inputs;
            e.record.SynthMarks = sk.marks;
            e.record.BaseInputs = bk.inputs;
            e.record.BaseMarks = bk.marks;
            for (int k = 0; k < base.count; ++k)
                e.record.OptimalFunctions[static_cast<std::size_t>(k)] = e.result.formulas[static_cast<std::size_t>(k)];
            (isSynchronous(e.record) ? c.syncTiles : c.asyncTiles) += 1;
            c.records.push_back(e.record);
            // Both triggers go into the first table but only the base into the second, and only
            // for shipped exercises, so pairs left out add no entries.
            addPtp(line.synth);
            addPtp(line.base);
            addBaseMP(line.base);
        }
        c.exercises.push_back(std::move(e));
    }
    // Checked after the loop, so the message can give the full count instead of stopping at the
    // first tile too many.
    checkTilesFit(c);
    return c;
}

void checkZeroMapsCostMore(const Exercise& e)
{
    // The comparison is strict: a zero map that costs exactly as much as the optimum is an error
    // too. No cost at all means no such coding exists, and that passes.
    if (!e.zeroMapCost || e.result.cost < *e.zeroMapCost) return;
    throw BuildError("line " + std::to_string(e.line) + ": " + exerciseName(e.synth, e.base) +
                     ": a coding with a constant-0 input function costs " + costText(*e.zeroMapCost) +
                     ", no more than the optimum (" + costText(e.result.cost) +
                     "), yet it can never be confirmed optimal");
}

void checkTilesFit(const Catalogue& c)
{
    if (c.asyncTiles > kMaxAsyncTiles)
        throw BuildError(std::to_string(c.asyncTiles) + " asynchronous exercises, at most " + std::to_string(kMaxAsyncTiles) + " fit");
    if (c.syncTiles > kMaxSyncTiles)
        throw BuildError(std::to_string(c.syncTiles) + " synchronous exercises, at most " + std::to_string(kMaxSyncTiles) + " fit");
}

std::string report(const Catalogue& c)
{
    std::ostringstream out;
    // Exercises left out are counted from their flag, so repeats are included; the shipped ones
    // are counted from the records.
    const auto left = std::count_if(c.exercises.begin(), c.exercises.end(), [](const Exercise& e) { return !e.shipped; });
    out << "Exercises shipped: " << c.records.size() << " (asynchronous " << c.asyncTiles << ", synchronous "
        << c.syncTiles << ")\n";
    for (const Exercise& e : c.exercises) {
        if (!e.shipped) continue;
        const NormalisedInputs base = normalisedInputs(e.base);
        out << "  " << exerciseName(e.synth, e.base) << ": cost " << e.result.cost.literals << " literals, "
            << e.result.cost.terms << " terms; search space " << searchSpaceText(e.result.searchSpace) << ";";
        for (int k = 0; k < base.count; ++k)
            out << ' ' << trimmed(base.names[static_cast<std::size_t>(k)].str()) << '='
                << e.result.formulas[static_cast<std::size_t>(k)];
        // An absent cost is printed as "no coding", matching the case checkZeroMapsCostMore lets
        // through.
        out << "; with a constant-0 map "
            << (e.zeroMapCost ? "at least " + costText(*e.zeroMapCost) : std::string("no coding")) << '\n';
    }
    out << "Left out: " << left << '\n';
    for (const Exercise& e : c.exercises)
        if (!e.shipped)
            out << "  " << exerciseName(e.synth, e.base) << " (line " << e.line << "): " << e.reason << '\n';
    return out.str();
}

void writeCatalogueFiles(const Catalogue& c, const std::filesystem::path& dir)
{
    // The three files belong together: the second list covers the triggers of every record in the
    // first and the third their bases, so they should come from one and the same Catalogue.
    writeCatalogue(dir / kCatalogueFile, c.records);
    writePtpFile(dir / kPtpFile, c.ptp);
    writeBaseMPFile(dir / kBaseMPFile, c.baseMP);
}

}  // namespace trig::catalogue
