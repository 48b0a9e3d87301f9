// SPDX-License-Identifier: GPL-3.0-or-later
// The one-time set-ups as the windows run them, and the help loading, on an
// offscreen display with the dialogs faked: the selection window's catalogue
// read and tile build with the name asked, the workbook's set-up of the
// largest exercise, its Karnaugh stage entry, and each help topic read,
// parsed and rendered into the viewer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include <memory>

#include "app/vyibor.h"
#include "bench/stages/shipped.h"
#include "core/exercise_name.h"
#include "help/help_window.h"
#include "session/session.h"
#include "ui/controls.h"
#include "ui/pagecontrol.h"
#include "ui/testing/recording_dialogs.h"
#include "workbook/analiz.h"

namespace {

const int kLargest = shipped::largest();

// TForm1's first activation: catalogue, reference files, glyphs, every
// tile, the name answered.
void BM_SelectionWindowSetUp(benchmark::State& state)
{
    ui::testing::RecordingDialogs dialogs;
    std::size_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dialogs.queueInput(QStringLiteral("Иванов Иван"));
        gui::Session session;
        session.dir = shipped::kDir;
        auto form = std::make_unique<TForm1>(session);
        state.ResumeTiming();
        form->FormActivate();
        state.PauseTiming();
        tiles = static_cast<std::size_t>(form->findChildren<ui::PaintBox*>().size());
        form.reset();
        state.ResumeTiming();
    }
    if (!dialogs.errors.empty()) state.SkipWithError(dialogs.errors[0].toStdString().c_str());
    state.SetLabel(std::to_string(tiles) + " tiles");
}
BENCHMARK(BM_SelectionWindowSetUp)->Unit(benchmark::kMillisecond);

// The selection window drawn once with all its tiles, as at its first paint.
void BM_SelectionWindowFirstPaint(benchmark::State& state)
{
    ui::testing::RecordingDialogs dialogs;
    dialogs.queueInput(QStringLiteral("Иванов Иван"));
    gui::Session session;
    session.dir = shipped::kDir;
    TForm1 form(session);
    form.FormActivate();
    for (auto _ : state) benchmark::DoNotOptimize(form.grab());
}
BENCHMARK(BM_SelectionWindowFirstPaint)->Unit(benchmark::kMillisecond);

struct Workbook {
    ui::testing::RecordingDialogs dialogs;
    gui::Session session;
    std::unique_ptr<TForm2> form;

    Workbook()
    {
        session.dir = shipped::kDir;
        session.glyphs.StarGlyph = gui::loadGlyph(session.dir, "Star.bmp");
        session.glyphs.MarkGlyphs = {gui::loadGlyph(session.dir, "sm_r.bmp"), gui::loadGlyph(session.dir, "sm_s.bmp"),
                                     gui::loadGlyph(session.dir, "sm_e.bmp")};
        session.state.SelectedTrigger = kLargest;
        session.state.SetupPending = true;
        form = std::make_unique<TForm2>(session);
    }
};

// TForm2's first activation: its controls made, the window reset, the
// white glyphs, the exercise data with the matrix forms, the stage-1 grid.
void BM_WorkbookSetUp(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Workbook>();
        state.ResumeTiming();
        w->form->FormActivate();
        state.PauseTiming();
        if (!w->dialogs.errors.empty()) state.SkipWithError(w->dialogs.errors[0].toStdString().c_str());
        w.reset();
        state.ResumeTiming();
    }
    state.SetLabel(trig::exerciseName(shipped::setUp(kLargest).CurrentTrigger));
}
BENCHMARK(BM_WorkbookSetUp)->Unit(benchmark::kMillisecond);

// Stage 3 accepted: the coded table's check and the Karnaugh stage entry
// (maps laid out, the input-coding tab opened).
void BM_CodedTableAcceptedIntoTheMaps(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Workbook>();
        w->form->FormActivate();
        trig::ExerciseState& s = w->session.state;
        for (std::size_t r = 0; r < s.PTPAnswers.size(); ++r) s.PTPAnswers[r] = s.BasePTPRef[r];
        w->form->BitBtn1Click();
        for (int R = 0; R < 4 * s.BaseInputCount; ++R) s.MPAnswers[R] = s.MPRef[R][0];
        w->form->BitBtn2Click();
        const solver::CodedTable table = solver::codedTable(s);
        for (std::size_t r = 0; r < table.next.size(); ++r) {
            s.CTPNextAnswers[r] = table.next[r];
            for (int k = 0; k < s.BaseInputCount; ++k) s.CTPAnswers[k][r] = table.entries[k][r];
        }
        w->dialogs.messages.clear();
        state.ResumeTiming();
        w->form->BitBtn3Click();
        state.PauseTiming();
        if (!w->form->PageControl1->isTabVisible(3)) state.SkipWithError("the maps did not open");
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CodedTableAcceptedIntoTheMaps)->Unit(benchmark::kMillisecond);

// TForm3's activation on topic 1..6: the RTF file read, parsed and
// rendered into the viewer, shown from the top.
void BM_HelpTopicLoad(benchmark::State& state)
{
    ui::testing::RecordingDialogs dialogs;
    trig::ExerciseState s;
    s.HelpTopic = static_cast<int>(state.range(0));
    TForm3 help(s, shipped::kDir);
    help.createControls();
    for (auto _ : state) help.FormActivate();
    if (!dialogs.errors.empty()) state.SkipWithError(dialogs.errors[0].toStdString().c_str());
}
BENCHMARK(BM_HelpTopicLoad)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::testing::application();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
