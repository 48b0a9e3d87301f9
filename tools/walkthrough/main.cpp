// Prints how a student walks through one shipped exercise: where its tile
// is, then the entries of every stage in typing order, one line per stage.
// The screenshot script types them into the real program.
//   walkthrough <working directory> "JK / RS"
#include <iostream>

#include "app/selection.h"
#include "data/setup.h"
#include "tools/walkthrough/road.h"

namespace {

// Resolves the exercise name to a record, prints where its tile lies, then loads the exercise and
// prints its stages. Later stages build on earlier ones: the matrix entries are stored as answers,
// the coded table is derived from them, and the table supplies the map and prompt lines. A wrong
// argument count returns 2 and an exception 1, with lines already printed left on the output.
void line(const char* stage, const std::vector<std::string>& entries)
{
    std::cout << stage;
    for (const std::string& e : entries) std::cout << ' ' << e;
    std::cout << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: walkthrough <working directory> \"<synthesised> / <base>\"\n";
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        // Throws for an unknown name, so the number can index the catalogue below.
        const int record = road::recordNamed(dir, argv[2]);

        const auto catalogue = trig::readCatalogue(dir / trig::kCatalogueFile);
        const auto ptp = trig::readPtpFile(dir / trig::kPtpFile);
        const auto baseMP = trig::readBaseMPFile(dir / trig::kBaseMPFile);
        std::vector<bool> shown;
        // One flag per record, in catalogue order, so both lists share an index.
        for (const auto& r : catalogue) shown.push_back(!trig::recordFault(r) && trig::hasReferences(r, ptp, baseMP));
        const trig::TilePlace place = trig::layoutTiles(catalogue, shown)[record];
        std::cout << "record " << record << "\ntab " << place.tab << "\ntile " << place.left << ' ' << place.top
                  << ' ' << place.width << '\n';

        trig::ExerciseState s;
        // Must precede the set-up, which learns the chosen record only from the state.
        s.SelectedTrigger = record;
        trig::setUpExerciseData(s, dir);
        line("ptp", road::ptpEntries(s));
        const std::vector<std::string> matrix = road::mpEntries(s);
        line("mp", matrix);
        // The entries run row by row, the answers column by column: with two inputs, matrix[3] (t
        // = 1, c = 1) goes to MPAnswers[5]. codedTable reads these answers, so they must be filled
        // first.
        for (int t = 0; t < 4; ++t)
            for (int c = 0; c < s.BaseInputCount; ++c) s.MPAnswers[4 * c + t] = matrix[t * s.BaseInputCount + c];
        const road::CodedTable table = road::codedTable(s);
        line("ctp", road::ctpEntries(table));
        for (int k = 1; k <= s.BaseInputCount; ++k)
            line(("map" + std::to_string(k)).c_str(), road::mapEntries(table, s.SynthInputCount, k));
        // Throws when some table row cannot reach the optimal coding; the formulas line is then
        // not printed.
        line("answers", road::optimalAnswers(s, table));
        std::vector<std::string> formulas;
        for (int k = 0; k < s.BaseInputCount; ++k) formulas.push_back(s.CurrentTrigger.OptimalFunctions[k].str());
        line("formulas", formulas);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
