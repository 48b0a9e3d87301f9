// SPDX-License-Identifier: GPL-3.0-or-later
// One exercise with a two-input base walked through every stage in English,
// a mistake made at each: every caption, title, message and accessible text
// met on the way is English. The same walk in Russian shows the reading
// finds the texts, and leaves the same Report.txt.
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

#include "app/vyibor.h"
#include "classroom.h"
#include "core/text.h"
#include "help/help_window.h"
#include "shown_texts.h"
#include "translations/language.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/drawgrid.h"
#include "ui/input_dialog.h"
#include "ui/pagecontrol.h"
#include "ui/testing/recording_dialogs.h"
#include "workbook/analiz.h"

namespace {

const std::filesystem::path kWork = TRAINER_WORKDIR;
const char* const kExercise = "JK / RS";
const QString kName = QStringLiteral("Ivanov Ivan");

struct Step {
    std::string name;
    std::vector<shown::Text> screen;   // windows, painted and accessible
    std::vector<shown::Text> boxes;    // what the dialog seam showed
    std::vector<shown::Text> heard;    // what readers were told
    std::vector<std::string> misfits;  // captions wider than their controls
};

// The help window as F1 showed it.
struct Help {
    std::vector<shown::Text> texts;
    std::vector<std::string> misfits;
    QString page;  // the text in the viewer
};

struct Walk {
    std::vector<Step> steps;
    std::string report;
    QString nameCaption, namePrompt;  // the name dialog as asked
    std::vector<QString> helpPages;   // F1 at each stage, in order
    std::vector<QString> errors;      // error boxes of the whole walk
};

// The name dialog as the selection window asks for it.
std::vector<std::string> nameDialogMisfits(const Walk& w)
{
    ui::InputDialog dialog(w.nameCaption, w.namePrompt, QString());
    dialog.show();
    QCoreApplication::processEvents();
    std::vector<std::string> out = shown::misfits(dialog);
    dialog.hide();
    return out;
}

TForm3* helpWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<TForm3*>(w)) return help;
    return nullptr;
}

// The help of the control that has the keyboard, as F1 there opens it.
Help helpAt(QWidget* control)
{
    QTest::keyClick(control, Qt::Key_F1);
    QCoreApplication::processEvents();
    TForm3* help = helpWindow();
    if (help == nullptr || !help->isVisible()) {
        ADD_FAILURE() << "F1 opened no help at " << control->objectName().toStdString();
        return {};
    }
    ui::guarded([help] { help->FormActivate(); });
    Help h{shown::windowTexts(*help), shown::misfits(*help), help->RichEdit1->toPlainText()};
    help->hide();
    QCoreApplication::processEvents();
    return h;
}

class Walking : public ::testing::Test {
protected:
    void SetUp() override { app_ = &ui::testing::application(); }
    void TearDown() override { i18n::installLanguage("ru", app_); }

    // The exercise from the name to the results page, with a slip in each
    // stage, the windows read after every step.
    Walk walk(const std::string& language)
    {
        EXPECT_TRUE(i18n::installLanguage(language, app_));
        Walk w;
        student::Classroom c(kWork, solver::recordNamed(kWork, kExercise));
        // The help texts of the languages, in their folders.
        for (const auto& entry : std::filesystem::directory_iterator(kWork))
            if (entry.is_directory())
                std::filesystem::copy(entry.path(), c.session.dir / entry.path().filename(),
                                      std::filesystem::copy_options::recursive);
        shown::Heard heard;
        std::size_t from = 0;
        auto look = [&](const std::string& name, const Help& help = {}) {
            Step s{name, shown::screenTexts(), shown::dialogTexts(c.dialogs, from), heard.take(), shown::screenMisfits()};
            s.screen.insert(s.screen.end(), help.texts.begin(), help.texts.end());
            s.misfits.insert(s.misfits.end(), help.misfits.begin(), help.misfits.end());
            if (!help.texts.empty()) w.helpPages.push_back(help.page);
            from = c.dialogs.calls.size();
            w.steps.push_back(std::move(s));
        };
        TForm2& f = c.workbook();
        c.start(kName);
        for (const auto& call : c.dialogs.calls)
            if (call.kind == ui::testing::RecordingDialogs::Kind::Input) {
                w.nameCaption = call.text;
                w.namePrompt = call.prompt;
            }
        look("name and selection");
        c.chooseTile();
        look("stage 1 open", helpAt(f.dgPTP));
        c.fullTable();
        look("stage 1 checked, stage 2 open", helpAt(f.dgMP));
        c.matrix();
        look("stage 2 checked, stage 3 open", helpAt(f.dgCTP));
        c.codedTable();
        look("stage 3 checked, maps open", helpAt(f.dgCrn[0]));
        c.maps();
        look("maps checked", f.Edit1->isVisible() ? helpAt(f.Edit1) : Help{});
        const student::Plan p = student::plan(c.solution);
        c.freeVariables(p.first.answers, true);
        look("free variables", helpAt(f.DrawGrids[0]));
        c.formulas(student::Classroom::wrongFormula(p.first.maps[0]), p.first.formulas);
        look("first variant's formulas");
        if (!p.firstOptimal) {
            c.claimOptimal();
            look("a variant claimed that is not optimal");
            c.addVariant();
            look("a variant added");
            c.freeVariables(solver::answers(c.solution), false);
            c.formulas(std::nullopt, p.second);
            look("the optimal variant's formulas");
        }
        c.claimOptimal();
        look("results");
        EXPECT_TRUE(c.resultsInFront());
        // Every stage's page as it stands at the end.
        for (int i = 0; i < f.PageControl1->pageCount(); ++i) {
            if (!f.PageControl1->isTabVisible(i)) continue;
            f.PageControl1->setActivePage(i);
            QCoreApplication::processEvents();
            look("page " + std::to_string(i + 1) + " at the end");
        }
        // The selection window's other tab of tiles.
        auto& selection = static_cast<TForm1&>(c.selectionWindow());
        const int tiles = selection.PageControl1->activePageIndex();
        for (int i = 0; i < selection.PageControl1->pageCount(); ++i) {
            if (i == tiles || !selection.PageControl1->isTabVisible(i)) continue;
            selection.PageControl1->setActivePage(i);
            QCoreApplication::processEvents();
            look("selection tab " + std::to_string(i + 1));
        }
        w.report = c.reportBytes();
        w.errors = c.dialogs.errors;
        return w;
    }

    QApplication* app_ = nullptr;
};

std::string cp1251Prefix() { return "\xD1\xF2\xF3\xE4\xE5\xED\xF2: "; }  // "Студент: "

TEST_F(Walking, EnglishMeetsNoCyrillicFromTheNameToTheResults)
{
    const Walk ru = walk("ru");
    const Walk en = walk("en");
    ASSERT_EQ(en.steps.size(), ru.steps.size());
    // A text found at an earlier step is named there only.
    std::set<std::string> named;
    auto fresh = [&](const std::string& found) {
        std::string out, line;
        int before = 0;
        for (std::istringstream in(found); std::getline(in, line);)
            if (named.insert(line).second) out += line + '\n';
            else ++before;
        if (before > 0) out += std::to_string(before) + " more as at an earlier step\n";
        return out;
    };
    for (std::size_t i = 0; i < en.steps.size(); ++i) {
        const Step& r = ru.steps[i];
        const Step& e = en.steps[i];
        SCOPED_TRACE(e.name);
        // The reading finds what Russian shows: windows, boxes and readers.
        EXPECT_NE(shown::cyrillicOnes(r.screen), "") << "nothing Russian read on screen in Russian";
        if (!r.boxes.empty()) {
            EXPECT_NE(shown::cyrillicOnes(r.boxes), "");
        }
        EXPECT_EQ(e.boxes.size(), r.boxes.size()) << "the walks differ";
        const std::string screen = fresh(shown::cyrillicOnes(e.screen));
        const std::string boxes = fresh(shown::cyrillicOnes(e.boxes));
        const std::string heard = fresh(shown::cyrillicOnes(e.heard));
        EXPECT_TRUE(screen.empty()) << "Russian on screen:\n" << screen;
        EXPECT_TRUE(boxes.empty()) << "Russian in message boxes:\n" << boxes;
        EXPECT_TRUE(heard.empty()) << "Russian told to screen readers:\n" << heard;
    }
    // Every kind of box the walk is to show was shown.
    std::size_t boxes = 0;
    for (const Step& s : en.steps) boxes += s.boxes.size();
    EXPECT_GE(boxes, 8u);

    // F1 opened each stage's own help, and nothing went wrong on the way
    // (a help file missing in English would show an English error box).
    EXPECT_EQ(en.helpPages.size(), ru.helpPages.size());
    for (std::size_t i = 0; i < en.helpPages.size(); ++i) {
        EXPECT_FALSE(en.helpPages[i].isEmpty()) << "help " << i + 1;
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(en.helpPages[i], en.helpPages[j]) << "help " << i + 1;
    }
    for (const Walk* w : {&ru, &en})
        for (const QString& e : w->errors) ADD_FAILURE() << "error box: " << e.toStdString();

    // The report stays Russian, byte for byte the same in both languages.
    EXPECT_EQ(en.report.rfind(cp1251Prefix() + "Ivanov Ivan\r\n", 0), 0u) << en.report;
    EXPECT_EQ(en.report, ru.report);
}

// Every caption fits its control at every step, in Russian as the forms
// stand and in English with the same positions.
TEST_F(Walking, CaptionsFitTheirControlsInBothLanguages)
{
    for (const std::string language : {"ru", "en"}) {
        SCOPED_TRACE(language);
        Walk w = walk(language);
        ASSERT_FALSE(w.nameCaption.isEmpty());
        w.steps.push_back({"name dialog", {}, {}, {}, nameDialogMisfits(w)});
        std::set<std::string> named;
        for (const Step& s : w.steps) {
            std::string fresh;
            for (const std::string& m : s.misfits)
                if (named.insert(m).second) fresh += m + '\n';
            EXPECT_TRUE(fresh.empty()) << s.name << ":\n" << fresh;
        }
    }
}

// The boxes themselves: title, text and button of a message and an error
// box, and the name dialog with its buttons, as the real seam shows them.
TEST_F(Walking, EnglishBoxesAndNameDialog)
{
    ASSERT_TRUE(i18n::installLanguage("en", app_));
    // A text of the walk's own: what is read here is the box around it.
    const QString message = QStringLiteral("Mistake: row 1");
    std::vector<shown::Text> texts;
    int shownBoxes = 0;
    for (bool error : {false, true}) {
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    ++shownBoxes;
                    std::vector<shown::Text> more = shown::windowTexts(*box);
                    texts.insert(texts.end(), more.begin(), more.end());
                    box->accept();
                }
        });
        if (error) ui::dialogs().error(message);
        else ui::dialogs().message(message);
    }
    EXPECT_EQ(shownBoxes, 2);

    // The name dialog as the selection window asks for it.
    Walk w;
    {
        student::Classroom c(kWork, solver::recordNamed(kWork, kExercise));
        c.start(kName);
        for (const auto& call : c.dialogs.calls)
            if (call.kind == ui::testing::RecordingDialogs::Kind::Input) {
                w.nameCaption = call.text;
                w.namePrompt = call.prompt;
            }
    }
    ASSERT_FALSE(w.nameCaption.isEmpty());
    ui::InputDialog dialog(w.nameCaption, w.namePrompt, QString());
    dialog.show();
    QCoreApplication::processEvents();
    std::vector<shown::Text> more = shown::windowTexts(dialog);
    texts.insert(texts.end(), more.begin(), more.end());
    EXPECT_FALSE(dialog.okButton()->text().isEmpty());
    EXPECT_FALSE(dialog.cancelButton()->text().isEmpty());
    dialog.hide();
    const std::string russian = shown::cyrillicOnes(texts);
    EXPECT_TRUE(russian.empty()) << russian;
}

}  // namespace
