// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how a student walks through one shipped exercise: where its tile
// is, then the entries of every stage in typing order, one line per stage.
// The screenshot script types them into the real program.
//   walkthrough <working directory> "JK / RS"
#include <iostream>

#include "app/selection.h"
#include "core/solver/solver.h"

namespace {

void line(const std::string& stage, const std::vector<std::string>& entries)
{
    std::cout << stage;
    for (const std::string& e : entries) std::cout << ' ' << e;
    std::cout << '\n';
}

// Where the selection window puts the tile of `record`, the shipped
// exercises shown.
trig::TilePlace tileOf(const std::filesystem::path& dir, int record)
{
    const std::vector<trig::TTriggerInf> catalogue = trig::readCatalogue(dir / trig::kCatalogueFile);
    std::vector<bool> shown(catalogue.size(), false);
    for (int n : solver::shippedRecords(dir)) shown[n] = true;
    return trig::layoutTiles(catalogue, shown)[record];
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
        const solver::Solution s = solver::solve(dir, solver::recordNamed(dir, argv[2]));
        const trig::TilePlace tile = tileOf(dir, s.record);
        std::cout << "record " << s.record << "\ntab " << tile.tab << "\ntile " << tile.left << ' ' << tile.top << ' '
                  << tile.width << '\n';
        line("ptp", solver::ptpEntries(s));
        line("mp", solver::mpEntries(s));
        line("ctp", solver::ctpEntries(s));
        for (int k = 1; k <= static_cast<int>(s.maps.size()); ++k)
            line("map" + std::to_string(k), solver::mapEntries(s, k));
        line("answers", solver::answers(s));
        line("formulas", s.functions);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
