// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/run.h"

#include <QString>

#include "core/exercise_name.h"
#include "core/records.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/pagecontrol.h"
#include "session/session.h"
#include "workbook/functions/optimality.h"
#include "core/results/outbox.h"
#include "core/results/report.h"
#include "core/results/result_file.h"

namespace gui {

// Follows a run from set-up to its end and sees that its result is saved once. begin() and
// accepted() feed the RunRecord with clock times; finish() fills the results page and writes the
// report, and leave() covers a run abandoned earlier. Both end in saveResult(), which tries the
// results folder first and falls back to the outbox.
Run::Run(Session& session, const ResultsPage& results) : session_(session), r_(results) {}

void Run::begin()
{
    const trig::ExerciseState& s = session_.state;
    record_.begin(trig::tileName(trig::readCatalogueRecord(session_.dir / trig::kCatalogueFile, s.SelectedTrigger)),
                  s.SelectedTrigger, trig::RunRecord::Wall::now(), trig::RunRecord::Mono::now());
}

void Run::accepted(int stage)
{
    // finish() does not record stage 5 itself, so the result reads as finished only if accepted(5)
    // came before it.
    record_.accepted(stage, trig::RunRecord::Mono::now());
}

void Run::finish()
{
    if (finished_) return;
    // Set before the work, so a second call does nothing even if a step below throws.
    finished_ = true;
    fillResults();
    // The report's error is told first; the result file is written after it
    // all the same, and its own error told after that.
    ui::guarded([this] { trig::writeReport(session_.dir, trig::reportBytes(session_.state)); });
    saveResult();
}

void Run::leave()
{
    // A finished run is left to finish(); only an unfinished one is saved here, with the stage it
    // had reached.
    if (record_.finished()) return;
    ui::guarded([this] { saveResult(); });
}

void Run::fillResults()
{
    const trig::ExerciseState& s = session_.state;
    // Labels 13 to 16 show the mistake counters of stages 1 to 4.
    for (int k = 1; k <= 4; ++k) r_.label(12 + k)->setCaption(QString::number(s.MistakeCounters[k]));
    ui::Label* name = r_.label(18);
    name->setCaption(QString::fromStdString(s.StudentName));
    // The places depend on the name label's width, so its caption has to be set before this.
    const trig::ResultsPlaces at = trig::resultsPlaces(r_.TabSheet5->width(), name->width(), r_.label(12)->width());
    r_.label(17)->move(at.studentLeft, r_.label(17)->y());
    name->move(at.nameLeft, name->y());
    r_.label(12)->move(at.headingLeft, r_.label(12)->y());
}

void Run::saveResult()
{
    if (!record_.begun() || resultSaved_) return;
    // Set before the attempt, so whichever of finish() and leave() comes first makes the only one,
    // and a failure is not tried again.
    resultSaved_ = true;
    // Taken once, so the file's text and the time in its name come from the same ending, whichever
    // folder receives it.
    const trig::RunResult result =
        record_.result(session_.state, trig::RunRecord::Wall::now(), trig::RunRecord::Mono::now());
    const std::string text = trig::resultJson(result);
    std::string failure;
    // With keepResults set the results folder is not tried at all, and the text goes straight to
    // the outbox with no failure to report.
    if (!session_.keepResults) {
        // A configured folder is the administrator's to make.
        const trig::MissingFolder missing =
            session_.results.empty() ? trig::MissingFolder::Make : trig::MissingFolder::Fail;
        try {
            trig::writeResultFile(trig::resultsFolder(session_.results, session_.dir), text, result.ended, {}, missing);
            return;
        } catch (const trig::ResultError& e) {
            // The cause is held back and put in front of the outbox message, so the user gets one
            // message with both.
            failure = std::string(e.what()) + "\r";
        }
    }
    // Kept for the next start to deliver; the result is never lost.
    const std::filesystem::path outbox = std::filesystem::absolute(session_.dir / trig::kOutboxFolder).lexically_normal();
    try {
        trig::keepInOutbox(session_.dir, text, result.ended);
    } catch (const trig::ResultError& e) {
        // Neither place took the result, so the caller gets both causes in one error.
        throw std::runtime_error(failure + e.what());
    }
    ui::dialogs().message(QString::fromStdString(
        failure + trig::arg(trig::translate("Outbox", "Результат сохранён в папке «%1» и будет передан в папку "
                                                      "результатов при следующем запуске."),
                            {outbox.string()})));
}

}  // namespace gui
