// SPDX-License-Identifier: GPL-3.0-or-later
// Random files and random expressions: readers and the recogniser must stay
// inside their buffers whatever they are given (run under ASan as well).
#include <gtest/gtest.h>

#include <random>

#include "core/recogn.h"
#include "core/records.h"
#include "core/setup.h"
#include "temp_dir.h"

using namespace trig;

TEST(Robustness, RandomFilesReadAsWholeRecords)
{
    TempDir dir;
    // The seed is fixed and the raw generator output is used, which the C++ standard defines
    // exactly, so a failing round can be repeated on another platform.
    std::mt19937 rng(1234);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> bytes(rng() % 1000);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        // The same bytes, 0 to 999 of them, go into all three files, and each reader divides them
        // by its own record size.
        dir.writeBytes(kCatalogueFile, bytes);
        dir.writeBytes(kPtpFile, bytes);
        dir.writeBytes(kBaseMPFile, bytes);

        const auto cat = readCatalogue(dir / kCatalogueFile);
        ASSERT_EQ(cat.size(), bytes.size() / kInfSize);
        EXPECT_EQ(readPtpFile(dir / kPtpFile).size(), bytes.size() / kPtpSize);
        EXPECT_EQ(readBaseMPFile(dir / kBaseMPFile).size(), bytes.size() / kBaseMPSize);
        for (const auto& r : cat) {
            // A random length byte can be as large as 255, so these bounds hold only if decoding
            // clamps it to the capacity.
            for (const auto& n : r.SynthInputs) EXPECT_LE(n.size(), 2u);
            for (const auto& f : r.OptimalFunctions) EXPECT_LE(f.size(), 25u);
            EXPECT_LE(inputCount(r.BaseInputs), 3);
        }

        // A set-up on garbage completes with counts the tables can hold,
        // refuses the record, or stops with a file error.
        ExerciseState s;
        try {
            setUpExerciseData(s, dir.path());
            EXPECT_EQ(s.PTPAnswers.size(), static_cast<std::size_t>(baseTableRows(s)));
            EXPECT_GE(s.BaseInputCount, 1);
            EXPECT_LE(s.BaseInputCount, 3);
            EXPECT_GE(s.SynthInputCount, 1);
            EXPECT_LE(s.SynthInputCount, 3);
        } catch (const DamagedRecord&) {
            EXPECT_EQ(s.BaseInputCount, 0);
        } catch (const FileError&) {
            // All three files exist, so a file error is justified only when the catalogue is too
            // short to hold even its first record.
            EXPECT_LT(bytes.size(), kInfSize);
        }
    }
}

TEST(Robustness, RandomExpressionsNeverOverflowTheForms)
{
    std::mt19937 rng(99);
    const std::string alphabet = "bB0123456789+()";
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 1 to 24, so some expressions exceed the 20 characters that a form can
        // hold.
        std::string e(1 + rng() % 24, ' ');
        for (char& c : e) c = alphabet[rng() % alphabet.size()];
        const RecognResult r = recogn(e);
        // One form means not recognised, two is a single swap, four is two independent swaps, and
        // six is the orderings of three operands.
        ASSERT_TRUE(r.RecognCount == 1 || r.RecognCount == 2 || r.RecognCount == 4 || r.RecognCount == 6) << e;
        for (const auto& f : r.RecognOut) ASSERT_LE(f.size(), 20u);
        for (int i = r.RecognCount; i < 6; ++i) ASSERT_TRUE(r.RecognOut[i].empty()) << e;
    }
}
