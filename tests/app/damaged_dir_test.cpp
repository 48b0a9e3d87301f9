// SPDX-License-Identifier: GPL-3.0-or-later
// The program run on a working directory with one file damaged: the three
// windows built as the program builds them, driven through start, the name,
// a tile, the workbook's set-up and F1 on every stage topic.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/vyibor.h"
#include "help/help_window.h"
#include "session/session.h"
#include "tests/core/temp_dir.h"
#include "ui/controls.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"
#include "ui/testing/recording_dialogs.h"
#include "workbook/analiz.h"

namespace fs = std::filesystem;
using Kind = ui::testing::RecordingDialogs::Kind;

namespace {

enum class Damage { Missing, Empty, Truncated, Garbage };
// When the file is damaged: before the program starts, or after the
// selection window has read everything and before the tile is clicked.
enum class When { BeforeStart, AfterSelection };
enum class Outcome {
    Ends,      // one box naming the file, then the program ends, status not 0
    Told,      // one box naming the file, the program goes on
    Carries,   // no word, every exercise has its tile: the sound directory
};

const char* damageName(Damage d)
{
    switch (d) {
    case Damage::Missing: return "Missing";
    case Damage::Empty: return "Empty";
    case Damage::Truncated: return "Truncated";
    case Damage::Garbage: return "Garbage";
    }
    return "";
}

void damage(const fs::path& file, Damage d)
{
    const auto size = static_cast<std::size_t>(fs::file_size(file));
    switch (d) {
    case Damage::Missing:
        fs::remove(file);
        break;
    case Damage::Empty:
        fs::resize_file(file, 0);
        break;
    case Damage::Truncated:
        // Cut off in the middle of a record, a row of pixels or a group.
        fs::resize_file(file, size / 2 + 3);
        break;
    case Damage::Garbage: {
        std::mt19937 random(static_cast<unsigned>(size));
        std::string bytes(size, '\0');
        for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        break;
    }
    }
}

struct Case {
    const char* file;
    Damage damage;
    When when;
    Outcome outcome;
    bool reachesWorkbook;  // a tile is chosen and stage 1 set up
};

std::string nameOf(const Case& param)
{
    if (!*param.file) return "SoundDirectory";
    std::string name;
    for (const char* c = param.file; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        else if (*c == '&') name += "And";
        else if (*c == '_') name += "Bar";
    name += std::string("_") + damageName(param.damage);
    if (param.when == When::AfterSelection) name += "_AfterSelection";
    return name;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return nameOf(info.param); }

// Names the case in test listings instead of dumping its bytes, pointers
// included, which differ from build to build.
void PrintTo(const Case& c, std::ostream* os) { *os << nameOf(c); }

// What one run showed.
struct Seen {
    std::vector<ui::testing::RecordingDialogs::Call> boxes;  // messages and errors, in order
    int namesAsked = 0;
    int status = -1;
    bool allHidden = false;  // no window left on screen
    bool workbook = false;   // stage 1 set up for the chosen exercise
    int records = 0;         // in the catalogue as the selection window read it
    int tiles = 0;
};

constexpr int kWatchdog = 99;

class DamagedDirectory : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ui::testing::application();
        for (const auto& entry : fs::directory_iterator(TRAINER_WORKDIR))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename().string());
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    // The last tile of the asynchronous tab, or nothing.
    static ui::PaintBox* lastTile(TForm1& form1)
    {
        for (auto it = form1.TriggerBoxes.rbegin(); it != form1.TriggerBoxes.rend(); ++it)
            if (*it && form1.TabSheet1->isAncestorOf(*it)) return *it;
        return nullptr;
    }

    Seen run(const Case& c)
    {
        const bool damaged = *c.file != '\0';
        if (damaged && c.when == When::BeforeStart) damage(dir / c.file, c.damage);
        ui::testing::RecordingDialogs dialogs;
        dialogs.queueInput(QStringLiteral("Иванов Иван"));

        gui::Session session;
        session.dir = dir.path();
        gui::ProgramWindows windows(session);
        TForm1& form1 = windows.form1();
        TForm2& form2 = windows.form2();
        TForm3& form3 = windows.form3();

        // A modal box's own loop repaints the windows behind it.
        const auto paintBehind = [](const QString&) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) w->grab();
            QCoreApplication::processEvents();
        };
        dialogs.onMessage = paintBehind;
        dialogs.onError = paintBehind;

        Seen r;
        const auto windowsHidden = [&] { return !form1.isVisible() && !form2.isVisible() && !form3.isVisible(); };
        const auto scenario = [&] {
            form1.show();
            settle();
            if (windowsHidden()) return;
            r.records = static_cast<int>(form1.Catalogue.size());
            r.tiles = static_cast<int>(std::count(form1.Playable.begin(), form1.Playable.end(), true));
            ui::PaintBox* tile = lastTile(form1);
            if (tile == nullptr) return;
            if (damaged && c.when == When::AfterSelection) damage(dir / c.file, c.damage);
            QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(10, 10));
            settle();
            if (windowsHidden()) return;
            r.workbook = form2.isVisible() && session.state.BaseInputCount > 0;
            if (!r.workbook) return;
            QTest::keyClick(form2.dgPTP, Qt::Key_F1);
            settle();
            for (trig::HelpControl control : {trig::HelpControl::dgMP, trig::HelpControl::dgCTP,
                                              trig::HelpControl::dgCrn1, trig::HelpControl::Edit1,
                                              trig::HelpControl::DrawGrid1}) {
                form2.activateWindow();
                settle();
                form2.showHelpFor(control);
                settle();
            }
        };
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            scenario();
            // Whatever is left on screen, the student closes.
            r.allHidden = windowsHidden();
            if (!r.allHidden) form1.close();
            // Windows' event loop takes an exit asked for while the scenario
            // ran its own rounds of events at its next event only.
            QTimer::singleShot(0, &scope, [] {});
        });
        // A program that never ends is stopped here.
        QTimer::singleShot(20000, &scope, [] { QCoreApplication::exit(kWatchdog); });
        r.status = QCoreApplication::exec();

        for (const auto& call : dialogs.calls) {
            if (call.kind == Kind::Message || call.kind == Kind::Error) r.boxes.push_back(call);
            if (call.kind == Kind::Input) ++r.namesAsked;
        }
        return r;
    }

    TempDir dir;
};

TEST_P(DamagedDirectory, OneRussianWordNamingTheFileAndAnEndWhereNothingIsLeft)
{
    const Case& c = GetParam();
    const Seen r = run(c);
    std::string shown;
    for (const auto& b : r.boxes) shown += "[" + b.text.toStdString() + "] ";
    SCOPED_TRACE("boxes: " + shown);

    ASSERT_NE(r.status, kWatchdog) << "the program did not end";
    if (c.outcome == Outcome::Carries) {
        EXPECT_TRUE(r.boxes.empty());
        EXPECT_GT(r.records, 0);
        EXPECT_EQ(r.tiles, r.records);
    } else {
        // One box per error, never a pile, in Russian, naming the file.
        ASSERT_EQ(r.boxes.size(), 1u);
        const QString& text = r.boxes[0].text;
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.file))) << "the file is not named";
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]{4}"))));
    }
    if (c.outcome == Outcome::Ends) {
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(r.allHidden) << "a window stays open with no way on";
    } else {
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.allHidden);
        EXPECT_EQ(r.namesAsked, 1);
    }
    EXPECT_EQ(r.workbook, c.reachesWorkbook);
}

std::vector<Case> matrix()
{
    std::vector<Case> cases;
    // The shipped directory: every exercise has its tile, nothing is told.
    cases.push_back({"", Damage::Missing, When::BeforeStart, Outcome::Carries, true});
    const std::array damages = {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage};
    // The catalogue: missing or all junk leaves nothing to choose; empty
    // shows two empty tabs; cut short, it loses its last exercises.
    cases.push_back({"TriggersInf.dat", Damage::Missing, When::BeforeStart, Outcome::Ends, false});
    cases.push_back({"TriggersInf.dat", Damage::Empty, When::BeforeStart, Outcome::Told, false});
    cases.push_back({"TriggersInf.dat", Damage::Truncated, When::BeforeStart, Outcome::Told, true});
    cases.push_back({"TriggersInf.dat", Damage::Garbage, When::BeforeStart, Outcome::Ends, false});
    // The reference tables: cut short, the exercises whose tables are left
    // still play.
    for (const char* file : {"TriggerPTP.dat", "TriggerBaseMP.dat"})
        for (Damage d : damages)
            cases.push_back({file, d, When::BeforeStart, d == Damage::Truncated ? Outcome::Told : Outcome::Ends,
                             d == Damage::Truncated});
    // Changed under the running program: the set-up refuses what it cannot use.
    for (const char* file : {"TriggersInf.dat", "TriggerPTP.dat", "TriggerBaseMP.dat"})
        for (Damage d : {Damage::Missing, Damage::Empty, Damage::Garbage})
            cases.push_back({file, d, When::AfterSelection, Outcome::Ends, false});
    cases.push_back({"TriggersInf.dat", Damage::Truncated, When::AfterSelection, Outcome::Ends, false});
    // Glyphs of the selection window, read at start, and of the workbook,
    // read by its set-up.
    for (const char* file : {"Star.bmp", "sm_r.bmp", "sm_s.bmp", "sm_e.bmp", "Star_w.bmp", "sm_r_w.bmp", "sm_s_w.bmp",
                             "sm_e_w.bmp", "_.bmp", "&.bmp"})
        for (Damage d : damages) cases.push_back({file, d, When::BeforeStart, Outcome::Ends, false});
    // Help texts: F1 tells, the exercise goes on.
    for (const char* file :
         {"HelpPTP.rtf", "HelpMP.rtf", "HelpCTP.rtf", "HelpCrn.rtf", "HelpEdit.rtf", "HelpFunction.rtf"})
        for (Damage d : damages) cases.push_back({file, d, When::BeforeStart, Outcome::Told, true});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedDirectory, ::testing::ValuesIn(matrix()), caseName);

}  // namespace
