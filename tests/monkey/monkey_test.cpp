// SPDX-License-Identifier: GPL-3.0-or-later
// Random keys and clicks on every stage of shipped exercises, each stage
// reached with the right answers first. After every event: nothing thrown
// to the error handler, no entry longer or stranger than its cell takes,
// mistakes counted only by a check and at most once per check, and an
// accepted stage's answers as they were accepted. A failure names the seed
// and the last events; MONKEY_SEED=<n> replays one seed on every run.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "../workbook/stages_fixture.h"
#include "app/vyibor.h"
#include "core/map_layout.h"
#include "help/help_window.h"
#include "monkey.h"

namespace {

constexpr int kEventsPerRun = 600;

struct MonkeyRun {
    const char* exercise;
    unsigned seed;
};

// One, two and three base inputs; an E input is written as a marked R/S pair.
const std::vector<MonkeyRun> kRuns = {{"JK / D", 1}, {"JK / RS", 2}, {"CJK / CRS", 3}, {"JK / E", 4}};

// The run's seed for a stage (`offset` keeps the stages' streams apart), or
// the one MONKEY_SEED names, as a failure prints it.
unsigned seedOf(const MonkeyRun& run, unsigned offset)
{
    const char* forced = std::getenv("MONKEY_SEED");
    return forced ? static_cast<unsigned>(std::strtoul(forced, nullptr, 10)) : run.seed + offset;
}

template <class Strings>
std::vector<std::string> texts(const Strings& entries)
{
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.str());
    return out;
}

bool only(const std::string& text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string::npos;
}

// What an accepted stage left, taken when its accept button goes grey.
struct Frozen {
    std::optional<std::vector<std::string>> ptp, mp, ctpNext, ctp, crnRef, freeVars;
    std::map<int, std::pair<trig::VariantMap, std::array<std::string, trig::kMaxInputs>>> variants;
    std::optional<std::vector<QString>> results;  // the counts on the results page
    std::optional<std::string> report;            // Report.txt as written
};

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class Monkeys : public Stages {
protected:
    void SetUp() override
    {
        Stages::SetUp();
        // The help files are copied in by open(); the help window reads them when shown.
        help = std::make_unique<TForm3>(session.state, dir.path());
        session.Form3 = help.get();
    }
    void TearDown() override { session.Form3 = nullptr; }

    // Every accept button counts the clicks that reach it: the checks.
    void countChecks(TForm2& f)
    {
        const std::array<ui::BitBtn*, 5> buttons = {nullptr, f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4};
        for (int k = 1; k <= 4; ++k) {
            auto inner = buttons[k]->onClick;
            buttons[k]->onClick = [this, k, inner] {
                ++checks[k];
                if (inner) inner();
            };
        }
    }

    std::vector<QWidget*> targets(TForm2& f) const
    {
        std::vector<QWidget*> t = {f.dgPTP, f.dgMP, f.dgCTP, f.Edit1, f.ComboBox1, f.BitBtn1, f.BitBtn2,
                                   f.BitBtn3, f.BitBtn4, f.BitBtn5, f.BitBtn6, f.PageControl1};
        for (auto* g : f.dgCrn) t.push_back(g);
        for (auto* g : f.DrawGrids) t.push_back(g);
        for (auto* p : f.PaintBoxes) t.push_back(p);
        return t;
    }

    // Fires the events of one run at the workbook as it stands.
    // `favoured`: characters typed more often; `aimed`: controls clicked more often.
    void rampage(TForm2& f, const MonkeyRun& run, unsigned seed, const QString& favoured = {},
                 const std::vector<QWidget*>& aimed = {})
    {
        std::cerr << "monkey: " << run.exercise << ", seed " << seed << "\n";
        countChecks(f);
        monkey::Monkey m(seed);
        m.favoured = favoured;
        m.targets = [this, &f, aimed] {
            std::vector<QWidget*> t = targets(f);
            for (int i = 0; i < 4; ++i) t.insert(t.end(), aimed.begin(), aimed.end());
            return t;
        };
        m.avoided = {f.BitBtn7};
        std::array<std::int32_t, 5> counters = session.state.MistakeCounters;
        std::array<int, 5> seen = checks;
        Frozen frozen;
        freeze(f, frozen);
        for (int event = 1; event <= kEventsPerRun; ++event) {
            m.fire(&f);
            QCoreApplication::processEvents();
            if (help->isVisible()) {
                help->close();
                f.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            }
            const std::string at = where(seed, event, m);
            checkEntries(f, at);
            checkCounters(counters, seen, at);
            checkFrozen(f, frozen, at);
            if (HasFailure()) return;
            freeze(f, frozen);
        }
        finishStage(f, where(seed, kEventsPerRun, m));
    }

    static std::string where(unsigned seed, int event, const monkey::Monkey& m)
    {
        return "seed " + std::to_string(seed) + ", event " + std::to_string(event) + "; last events:\n" + m.recent();
    }

    // A cell emptied with Backspace and given `text`.
    static void retype(ui::DrawGrid* grid, int col, int row, const std::string& text)
    {
        grid->setFocus();
        grid->setCell(col, row);
        for (int i = 0; i < trig::kTypedCap; ++i) QTest::keyClick(grid, Qt::Key_Backspace);
        for (char k : text) QTest::keyClick(grid, k);
    }

    static void accept(TForm2& f, int page, ui::BitBtn* button)
    {
        f.PageControl1->setActivePage(page);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Whatever the events left, the open table is still put right with
    // keys and accepted: the stage the monkey was on, if a table.
    void finishStage(TForm2& f, const std::string& where)
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        trig::ExerciseState& s = session.state;
        const int n = s.SynthInputCount;
        const int m = s.BaseInputCount;
        if (f.BitBtn1->isEnabled()) {
            f.PageControl1->setActivePage(0);
            const std::vector<std::string> e = solver::ptpEntries(s);
            for (std::size_t r = 0; r < e.size(); ++r) retype(f.dgPTP, m + 1, static_cast<int>(r) + 1, e[r]);
            accept(f, 0, f.BitBtn1);
            EXPECT_FALSE(f.BitBtn1->isEnabled()) << where;
        } else if (f.BitBtn2->isEnabled()) {
            f.PageControl1->setActivePage(1);
            const std::vector<std::string> e = solver::mpEntries(s);
            for (int t = 0; t < 4; ++t)
                for (int c = 0; c < m; ++c) retype(f.dgMP, c + 1, t + 1, e[t * m + c]);
            accept(f, 1, f.BitBtn2);
            EXPECT_FALSE(f.BitBtn2->isEnabled()) << where;
        } else if (f.BitBtn3->isEnabled()) {
            f.PageControl1->setActivePage(2);
            const solver::CodedTable t = solver::codedTable(s);
            for (std::size_t r = 0; r < t.next.size(); ++r) {
                const int row = static_cast<int>(r) + 1;
                retype(f.dgCTP, n + 1, row, t.next[r]);
                for (int k = 0; k < m; ++k) retype(f.dgCTP, n + 2 + k, row, t.entries[k][r]);
            }
            accept(f, 2, f.BitBtn3);
            EXPECT_FALSE(f.BitBtn3->isEnabled()) << where;
        } else if (f.BitBtn4->isEnabled()) {
            f.PageControl1->setActivePage(3);
            const solver::CodedTable t = solver::codedTable(s);
            for (int k = 1; k <= m; ++k)
                for (int row = 2; row < 2 + trig::mapRows(n); ++row)
                    for (int col = 1; col <= trig::mapColumns(n); ++col)
                        retype(f.dgCrn[k - 1], col, row, t.entries[k - 1][trig::crnTableRow(n, col, row) - 1]);
            accept(f, 3, f.BitBtn4);
            EXPECT_FALSE(f.BitBtn4->isEnabled()) << where;
        }
        EXPECT_TRUE(dialogs.errors.empty()) << where;
    }

    void checkEntries(const TForm2& f, const std::string& where)
    {
        const trig::ExerciseState& s = session.state;
        EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front().toStdString() << "\n" << where;
        for (const auto& e : s.PTPAnswers) EXPECT_TRUE(e.empty() || only(e.str(), "01x")) << e.str() << "\n" << where;
        for (const auto& e : s.MPAnswers)
            EXPECT_TRUE(e.size() <= trig::kTypedCap && only(e.str(), "0123456789bB+()")) << e.str() << "\n" << where;
        for (const auto& e : s.CTPNextAnswers)
            EXPECT_TRUE(e.empty() || only(e.str(), "01x")) << e.str() << "\n" << where;
        for (const auto& column : s.CTPAnswers)
            for (const auto& e : column)
                EXPECT_TRUE(e.size() <= trig::kTypedCap && only(e.str(), "0123456789bB+()x"))
                    << e.str() << "\n" << where;
        // Substitution puts constants and V for a lost AND in place of variables.
        for (const auto& map : s.CrnAnswers)
            for (const auto& col : map)
                for (const auto& e : col)
                    EXPECT_TRUE(e.size() <= trig::kTypedCap && only(e.str(), "0123456789bB+()xV"))
                        << e.str() << "\n" << where;
        std::string letters = "qQ+01";
        for (int j = 0; j < s.SynthInputCount; ++j) {
            const char c = s.CurrentTrigger.SynthInputs[j][0];
            letters += c;
            letters += static_cast<char>(c - 'A' + 'a');
        }
        for (const auto& variant : s.VariantFormulas)
            for (const std::string& formula : variant) {
                EXPECT_TRUE(formula.size() <= static_cast<std::size_t>(trig::kMaxFormula) && only(formula, letters))
                    << formula << "\n" << where;
                // The constants 0 and 1 stand only alone.
                EXPECT_TRUE(formula.find_first_of("01") == std::string::npos || formula.size() == 1)
                    << formula << "\n" << where;
            }
        EXPECT_LE(f.Edit1->text().size(), 1) << f.Edit1->text().toStdString() << "\n" << where;
        // The variant list's edit line takes ten characters, "Вариант 15" at most.
        EXPECT_LE(f.ComboBox1->text().size(), 10) << f.ComboBox1->text().toStdString() << "\n" << where;
    }

    // Counters grow only by a check, by one at most, and never fall.
    void checkCounters(std::array<std::int32_t, 5>& counters, std::array<int, 5>& seen, const std::string& where)
    {
        const auto& now = session.state.MistakeCounters;
        EXPECT_EQ(now[0], 0) << where;
        for (int k = 1; k <= 4; ++k) {
            const int grown = now[k] - counters[k];
            const int made = checks[k] - seen[k];
            EXPECT_GE(grown, 0) << "counter " << k << "\n" << where;
            EXPECT_LE(grown, made) << "counter " << k << " grew by " << grown << " in " << made << " checks\n"
                                   << where;
            EXPECT_LE(grown, 1) << "counter " << k << "\n" << where;
        }
        counters = now;
        seen = checks;
    }

    // Takes what a stage accepted since the last event.
    void freeze(const TForm2& f, Frozen& frozen)
    {
        const trig::ExerciseState& s = session.state;
        if (!f.BitBtn1->isEnabled() && !frozen.ptp) frozen.ptp = texts(s.PTPAnswers);
        if (!f.BitBtn2->isEnabled() && !frozen.mp) frozen.mp = texts(s.MPAnswers);
        if (!f.BitBtn3->isEnabled() && !frozen.ctp) {
            frozen.ctpNext = texts(s.CTPNextAnswers);
            frozen.ctp = ctpTexts();
        }
        // The map check builds the reference maps; accepted, they stand.
        if (!f.BitBtn4->isEnabled() && !frozen.freeVars) {
            frozen.crnRef = crnRefTexts();
            frozen.freeVars = texts(s.FreeVars);
        }
        for (int v = 1; v < s.CurrentVariant && v <= trig::kMaxVariants; ++v)
            if (!frozen.variants.count(v)) frozen.variants[v] = {s.VariantMaps[v - 1], s.VariantFormulas[v - 1]};
        if (f.PageControl1->isTabVisible(4) && !frozen.results) {
            frozen.results = resultCounts(f);
            frozen.report = fileBytes(dir / "Report.txt");
        }
    }

    static std::vector<QString> resultCounts(const TForm2& f)
    {
        std::vector<QString> out;
        for (int n = 13; n <= 16; ++n) out.push_back(f.label(n)->caption());
        return out;
    }

    void checkFrozen(const TForm2& f, const Frozen& frozen, const std::string& where)
    {
        const trig::ExerciseState& s = session.state;
        if (frozen.ptp) {
            EXPECT_FALSE(f.BitBtn1->isEnabled()) << where;
            EXPECT_EQ(texts(s.PTPAnswers), *frozen.ptp) << where;
        }
        if (frozen.mp) {
            EXPECT_FALSE(f.BitBtn2->isEnabled()) << where;
            EXPECT_EQ(texts(s.MPAnswers), *frozen.mp) << where;
        }
        if (frozen.ctp) {
            EXPECT_FALSE(f.BitBtn3->isEnabled()) << where;
            EXPECT_EQ(texts(s.CTPNextAnswers), *frozen.ctpNext) << where;
            EXPECT_EQ(ctpTexts(), *frozen.ctp) << where;
        }
        if (frozen.freeVars) {
            EXPECT_FALSE(f.BitBtn4->isEnabled()) << where;
            EXPECT_EQ(crnRefTexts(), *frozen.crnRef) << where;
            EXPECT_EQ(texts(s.FreeVars), *frozen.freeVars) << where;
        }
        if (frozen.results) {
            // The exercise is over: the results and the report stand.
            std::vector<QString> counts;
            for (int k = 1; k <= 4; ++k) counts.push_back(QString::number(s.MistakeCounters[k]));
            EXPECT_EQ(resultCounts(f), counts) << where;
            EXPECT_EQ(resultCounts(f), *frozen.results) << where;
            EXPECT_EQ(fileBytes(dir / "Report.txt"), *frozen.report) << where;
        }
        for (const auto& [v, done] : frozen.variants) {
            EXPECT_EQ(s.VariantMaps[v - 1], done.first) << "variant " << v << "\n" << where;
            EXPECT_EQ(s.VariantFormulas[v - 1], done.second) << "variant " << v << "\n" << where;
        }
    }

    std::vector<std::string> ctpTexts() const
    {
        std::vector<std::string> out;
        for (const auto& column : session.state.CTPAnswers)
            for (const auto& e : column) out.push_back(e.str());
        return out;
    }

    std::vector<std::string> crnRefTexts() const
    {
        std::vector<std::string> out;
        for (const auto& map : session.state.CrnRef)
            for (const auto& col : map)
                for (const auto& e : col) out.push_back(e.str());
        return out;
    }

    // Every base input's optimal function typed on the formula line.
    void typeOptimal(TForm2& f)
    {
        for (int k = 0; k < session.state.BaseInputCount; ++k)
            type(f.DrawGrids[0], session.state.CurrentTrigger.OptimalFunctions[k].str() + "\r");
    }

    // One exercise a run, as the program does: the last one's window and state go.
    void fresh()
    {
        form.reset();
        session.state = trig::ExerciseState{};
    }

    std::unique_ptr<TForm3> help;
    std::array<int, 5> checks{};
};

TEST_F(Monkeys, FullTransitionTable)
{
    for (const MonkeyRun& run : kRuns) {
        SCOPED_TRACE(run.exercise);
        fresh();
        TForm2& f = open(run.exercise);
        rampage(f, run, seedOf(run, 0));
        if (HasFailure()) return;
    }
}

TEST_F(Monkeys, TransitionMatrix)
{
    for (const MonkeyRun& run : kRuns) {
        SCOPED_TRACE(run.exercise);
        fresh();
        rampage(atMatrix(run.exercise), run, seedOf(run, 100));
        if (HasFailure()) return;
    }
}

TEST_F(Monkeys, CodedTable)
{
    for (const MonkeyRun& run : kRuns) {
        SCOPED_TRACE(run.exercise);
        fresh();
        rampage(atCodedTable(run.exercise), run, seedOf(run, 200));
        if (HasFailure()) return;
    }
}

TEST_F(Monkeys, KarnaughMaps)
{
    for (const MonkeyRun& run : kRuns) {
        SCOPED_TRACE(run.exercise);
        fresh();
        rampage(atMaps(run.exercise), run, seedOf(run, 300));
        if (HasFailure()) return;
    }
}

TEST_F(Monkeys, FreeVariables)
{
    for (const MonkeyRun& run : kRuns) {
        SCOPED_TRACE(run.exercise);
        fresh();
        TForm2& f = atMaps(run.exercise);
        typeMaps(f);
        QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
        ASSERT_FALSE(f.BitBtn4->isEnabled());
        rampage(f, run, seedOf(run, 400), QStringLiteral("01"), {f.Edit1});
        if (HasFailure()) return;
    }
}

TEST_F(Monkeys, InputFunctions)
{
    for (const MonkeyRun& run : kRuns) {
        SCOPED_TRACE(run.exercise);
        fresh();
        TForm2& f = atFormulas(run.exercise);
        ASSERT_TRUE(f.DrawGrids[0]->isVisible());
        QString letters = QStringLiteral("qQ+1");
        for (int j = 0; j < session.state.SynthInputCount; ++j)
            letters += QString(QChar(session.state.CurrentTrigger.SynthInputs[j][0])).repeated(2).toLower() +
                       QChar(session.state.CurrentTrigger.SynthInputs[j][0]);
        rampage(f, run, seedOf(run, 500), letters, {f.DrawGrids[0]});
        if (HasFailure()) return;
    }
}

TEST_F(Monkeys, CompleteVariantAndTheOptimalClaim)
{
    for (const MonkeyRun& run : kRuns) {
        SCOPED_TRACE(run.exercise);
        fresh();
        TForm2& f = atFormulas(run.exercise);
        typeOptimal(f);
        ASSERT_TRUE(f.BitBtn6->isVisible());
        rampage(f, run, seedOf(run, 600));
        if (HasFailure()) return;
    }
}

// The selection window before a tile is chosen: the name asked (refused
// names first), then random events until a click chooses a tile, which
// hands over to the workbook; then a new run starts on a fresh window.
class SelectionMonkey : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::testing::application();
        for (const auto& entry : std::filesystem::directory_iterator(TRAINER_WORKDIR))
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
    }

    TempDir dir;
    ui::testing::RecordingDialogs dialogs;
};

TEST_F(SelectionMonkey, RandomEventsUntilATileIsChosen)
{
    const std::vector<std::optional<QString>> refused = {
        QString(), std::nullopt, QString(31, 'a'), QString::fromUtf8("Смирнов \xF0\x9F\x98\x80")};
    const unsigned first = seedOf(kRuns[0], 700 - kRuns[0].seed);
    int events = 0;
    for (unsigned seed = first; events < kEventsPerRun; ++seed) {
        std::cerr << "monkey: selection, seed " << seed << "\n";
        monkey::Monkey m(seed);
        gui::Session session;
        session.dir = dir.path();
        session.state.SelectedTrigger = -1;
        for (int i = m.pick(3); i > 0; --i) dialogs.queueInput(refused[m.pick(static_cast<int>(refused.size()))]);
        dialogs.queueInput(QString::fromUtf8("Иванов Иван"));
        TForm1 form1(session);
        session.Form1 = &form1;
        TForm2 form2(session);
        session.Form2 = &form2;
        form1.show();
        form1.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
        form1.FormActivate();
        ASSERT_TRUE(dialogs.answers.empty());
        ASSERT_EQ(session.state.StudentName, "Иванов Иван");
        // Tiles fill most of the window: aimed clicks go to the tabs only.
        m.targets = [&form1] { return std::vector<QWidget*>{form1.PageControl1}; };
        while (events < kEventsPerRun && form1.isVisible()) {
            ++events;
            m.fire(&form1);
            QCoreApplication::processEvents();
            const std::string where = "seed " + std::to_string(seed) + "; last events:\n" + m.recent();
            ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors.front().toStdString() << "\n" << where;
            ASSERT_EQ(session.state.StudentName, "Иванов Иван") << where;
            const int n = session.state.SelectedTrigger;
            if (form1.isVisible()) {
                ASSERT_EQ(n, -1) << where;
                ASSERT_FALSE(form2.isVisible()) << where;
            } else {
                // The chosen tile's exercise is set up in the workbook.
                ASSERT_GE(n, 0) << where;
                ASSERT_LT(n, static_cast<int>(form1.Playable.size())) << where;
                EXPECT_TRUE(form1.Playable[n]) << where;
                EXPECT_TRUE(form2.isVisible()) << where;
                QCoreApplication::processEvents();
                EXPECT_FALSE(session.state.SetupPending) << where;
                EXPECT_EQ(form2.dgPTP->rowCount(), (2 << session.state.BaseInputCount) + 1) << where;
            }
        }
        dialogs.answers.clear();
        session.Form1 = nullptr;
        session.Form2 = nullptr;
    }
}

}  // namespace
