// SPDX-License-Identifier: GPL-3.0-or-later
// A class directory written from an assignment, set up as the launcher
// does (its catalogue linked into the working directory beside the
// installed files): the selection window shows exactly the listed
// exercises, each tab in the list's order, and the chosen tile's exercise is
// the one the workbook sets up.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/selection.h"
#include "app/vyibor.h"
#include "core/exercise_name.h"
#include "core/solver/solver.h"
#include "session/session.h"
#include "tools/commands/register/assignment.h"
#include "ui/controls.h"
#include "ui/testing/recording_dialogs.h"
#include "tests/support/system.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDir = TRAINER_WORKDIR;

// Tile names per tab, in tile order, as screen readers are told them.
std::map<int, std::vector<std::string>> tilesShown(const TForm1& form)
{
    const std::vector<trig::TilePlace> places = trig::layoutTiles(form.Catalogue, form.Playable);
    std::map<int, std::vector<std::pair<int, std::string>>> numbered;
    for (std::size_t n = 0; n < form.TriggerBoxes.size(); ++n) {
        ui::PaintBox* box = form.TriggerBoxes[n];
        if (!box) continue;
        QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(box);
        numbered[places[n].tab].push_back({places[n].number, tile->text(QAccessible::Name).toStdString()});
    }
    std::map<int, std::vector<std::string>> out;
    for (auto& [tab, tiles] : numbered) {
        std::sort(tiles.begin(), tiles.end());
        for (const auto& t : tiles) out[tab].push_back(t.second);
    }
    return out;
}

TEST(ClassDirectory, ShowsExactlyItsTilesInTheListsOrder)
{
    ui::testing::application();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const fs::path root = tmp.path().toStdString();
    const std::vector<trig::TTriggerInf> catalogue = trig::readCatalogue(kDir / trig::kCatalogueFile);

    // Mixed tabs, not in catalogue order.
    const std::vector<std::string> list = {"JK/D", "CJK/CRS", "R/T", "J*K*/D", "CD/CJK", "RS/JK"};
    std::string text;
    for (const std::string& l : list) text += l + "\n";
    const classreg::Assignment a = classreg::readAssignment(text, catalogue, solver::shippedRecords(kDir));
    ASSERT_TRUE(a.problems.empty());
    classreg::writeClassDirectory(root / "class", kDir / trig::kCatalogueFile, catalogue, a.records);

    // The working directory: the installed files, the class's catalogue.
    const fs::path work = root / "work";
    fs::create_directories(work);
    for (const auto& e : fs::directory_iterator(kDir))
        if (e.path().filename() != trig::kCatalogueFile) testsupport::placeLike(e.path(), work / e.path().filename());
    testsupport::placeLike(root / "class" / trig::kCatalogueFile, work / trig::kCatalogueFile);

    ui::testing::RecordingDialogs dialogs;
    dialogs.queueInput(QStringLiteral("Иванов Иван"));
    gui::Session session;
    session.dir = work;
    session.state.SelectedTrigger = -1;
    TForm1 form(session);
    form.FormActivate();
    ASSERT_TRUE(dialogs.errors.empty());
    EXPECT_TRUE(dialogs.messages.empty());  // no exercise left out

    std::map<int, std::vector<std::string>> expected;
    for (const std::string& l : list) expected[l[0] == 'C' ? trig::kSyncTab : trig::kAsyncTab].push_back(l);
    EXPECT_EQ(tilesShown(form), expected);
    EXPECT_EQ(form.findChildren<ui::Panel*>().size(), static_cast<int>(list.size()));

    // The third asynchronous tile is R/T; a click on it sets up R/T.
    form.show();
    const auto rt = std::find_if(a.records.begin(), a.records.end(),
                                 [&](int n) { return trig::namesExercise("R/T", catalogue[n]); });
    ASSERT_NE(rt, a.records.end());
    const int record = static_cast<int>(rt - a.records.begin());
    QTest::mouseClick(form.TriggerBoxes[record], Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(session.state.SelectedTrigger, record);
    EXPECT_EQ(trig::readCatalogueRecord(work / trig::kCatalogueFile, record), catalogue[*rt]);
}

}  // namespace
