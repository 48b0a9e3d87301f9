// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook in English: the window's captions, the maps as readers hear
// them, the messages of the maps, the functions and the optimality claim,
// and a report that stays Russian, byte for byte.
#include <QAccessible>
#include <QAccessibleEvent>
#include <QFontMetrics>
#include <QRegularExpression>

#include <fstream>
#include <sstream>

#include "stages_fixture.h"
#include "tests/i18n/cyrillic.h"
#include "translations/language.h"
#include "ui/accessibility.h"
#include "workbook/karnaugh/layout.h"

namespace {

using testing_texts::hasCyrillic;

class English : public Stages {
protected:
    void SetUp() override
    {
        Stages::SetUp();
        ASSERT_TRUE(i18n::installLanguage("en", &ui::testing::application()));
    }
    // The language is the process's: the other tests run in Russian.
    void TearDown() override { i18n::installLanguage("ru", &ui::testing::application()); }

    static QAccessibleInterface* iface(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
    static QString nameOf(QWidget* w) { return iface(w)->text(QAccessible::Name); }

    // Stages 1 and 2 accepted, whatever their own messages say: the coded table is open.
    TForm2& toCodedTable(const char* exercise)
    {
        TForm2& f = open(exercise);
        type(f.dgPTP, solver::keys(solver::ptpEntries(session.state)));
        f.BitBtn1Click();
        type(f.dgMP, solver::keys(solver::mpEntries(session.state)));
        f.BitBtn2Click();
        EXPECT_TRUE(f.dgCTP->isVisible()) << "stage 3 reached";
        dialogs.messages.clear();
        return f;
    }

    // Stages 1 to 3 accepted: the maps are laid out.
    TForm2& toMaps(const char* exercise)
    {
        TForm2& f = toCodedTable(exercise);
        type(f.dgCTP, solver::keys(solver::ctpEntries(solver::codedTable(session.state))));
        f.BitBtn3Click();
        EXPECT_TRUE(f.dgCrn[0]->isVisible()) << "stage 4 reached";
        dialogs.messages.clear();
        return f;
    }

    void typeLine(TForm2& f, const std::string& keys)
    {
        for (char k : keys) {
            if (k == '\r') QTest::keyClick(f.DrawGrids[0], Qt::Key_Return);
            else QTest::keyClick(f.DrawGrids[0], k);
        }
    }

    // The maps accepted and the free variables answered as the optimal coding has them.
    void answerMaps(TForm2& f)
    {
        const solver::CodedTable t = typeMaps(f);
        QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
        for (const std::string& a : solver::optimalAnswers(session.state, t)) answer(f, a + "\r");
        dialogs.messages.clear();
    }

    std::string report() const
    {
        std::ifstream in(dir / "Report.txt", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

// Every tab, button and label of the window, and the results page.
TEST_F(English, TheWindowsCaptionsAreEnglish)
{
    TForm2& f = open("JK / RS");
    EXPECT_EQ(f.windowTitle(), q("Workbook"));
    const char* tabs[] = {"Characteristic table", "Excitation table", "Conversion table", "Maps and equations",
                          "Results"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.TabSheets[i]->caption(), q(tabs[i])) << i;

    const struct {
        ui::BitBtn* button;
        const char* caption;
    } buttons[] = {{f.BitBtn1, "Accept"}, {f.BitBtn2, "Accept"}, {f.BitBtn3, "Accept"}, {f.BitBtn4, "Accept"},
                   {f.BitBtn5, "New solution"},    {f.BitBtn6, "It's optimal"}, {f.BitBtn7, "Exit"}};
    for (const auto& b : buttons) EXPECT_EQ(b.button->text(), q(b.caption)) << b.caption;

    for (int n = 1; n <= 3; ++n) EXPECT_EQ(f.label(n)->caption(), q("Input")) << n;
    EXPECT_EQ(f.label(17)->caption(), q("Student: "));
    EXPECT_EQ(f.label(12)->caption(), q("Mistakes made at each stage:"));
    // The name stands 96 pixels right of where "Student: " begins.
    EXPECT_LE(QFontMetrics(f.label(17)->font()).horizontalAdvance(f.label(17)->caption()), 96);

    // The leaders: the stage's name, then dots to where the counts begin.
    const char* stages[] = {"1. Characteristic table", "2. Excitation table", "3. Conversion table", "4. Karnaugh maps"};
    for (int n = 8; n <= 11; ++n) {
        ui::Label* leader = f.label(n);
        const QString name = q(stages[n - 8]);
        const QString text = leader->caption();
        ASSERT_TRUE(text.startsWith(name)) << text.toStdString();
        EXPECT_EQ(text.mid(name.size()), QString(text.size() - name.size(), QLatin1Char('.'))) << n;
        const QFontMetrics m(leader->font());
#ifndef _WIN32
        // Windows gives a dot a whole pixel more: the last dots are cut by
        // the label's edge, where the counts begin.
        EXPECT_LE(m.horizontalAdvance(text), leader->width()) << n;
#endif
        EXPECT_GT(m.horizontalAdvance(text + QLatin1Char('.')), leader->width()) << n << ": a dot more would fit";
    }

    // Nothing the window shows of its own is left in Russian.
    for (ui::Label* l : f.findChildren<ui::Label*>()) {
        EXPECT_FALSE(hasCyrillic(l->caption())) << l->objectName().toStdString();
        EXPECT_FALSE(hasCyrillic(nameOf(l))) << l->objectName().toStdString();
    }
    for (ui::BitBtn* b : f.findChildren<ui::BitBtn*>()) EXPECT_FALSE(hasCyrillic(nameOf(b))) << b->text().toStdString();
}

// The maps named by their input and read cell by cell in English, the
// label beside each naming its input.
TEST_F(English, TheMapsAreReadInEnglish)
{
    TForm2& f = toMaps("JK / RS");
    EXPECT_EQ(nameOf(f.dgCrn[0]), q("Karnaugh map of input R, map of input R: J K = 00, Q(t) = 0, empty"));
    const char* inputs[] = {"R", "S"};
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(nameOf(f.Labels[k]), q("Input ") + q(inputs[k]));
        QAccessibleTableInterface* t = iface(f.dgCrn[k])->tableInterface();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Name),
                  q("map of input ") + q(inputs[k]) + q(": J K = 01, Q(t) = 1, empty"));
    }
    EXPECT_EQ(trig::crnSpokenRows(session.state, 2, [](int, int) { return std::string(); }),
              "map of input S: J K = 00: empty empty; J K = 01: empty empty; J K = 11: empty empty; "
              "J K = 10: empty empty");
}

// F2 held in a later table: the earlier one is shown and heard by its English name.
TEST_F(English, AGlanceBackIsHeardInEnglish)
{
    struct Case {
        bool atMaps;
        const char* shown;
    };
    for (const Case& c : {Case{false, "Excitation table"}, Case{true, "Conversion table"}}) {
        form.reset();
        TForm2& f = c.atMaps ? toMaps("JK / RS") : toCodedTable("JK / RS");
        ui::DrawGrid* from = c.atMaps ? f.dgCrn[0] : f.dgCTP;
        ui::DrawGrid* shown = c.atMaps ? f.dgCTP : f.dgMP;
        from->setFocus();
        std::vector<QString> heard;
        ui::testing::setReaderRecorder([&heard](QAccessibleEvent& event) {
            QAccessibleInterface* about = event.accessibleInterface();
            if (event.type() == QAccessible::ObjectShow && about && about->role() == QAccessible::Notification)
                heard.push_back(about->text(QAccessible::Name));
        });
        QTest::keyPress(from, Qt::Key_F2);
        ui::testing::setReaderRecorder(nullptr);
        EXPECT_EQ(f.PageControl1->activePage(), shown->parentWidget()) << c.shown;
        EXPECT_EQ(heard, std::vector<QString>{q(c.shown) + q(": ") + ui::gridRowsText(*shown)});
        QTest::keyRelease(f.window(), Qt::Key_F2);
    }
}

// The messages of the map check and of the free variables.
TEST_F(English, TheMapsMessagesAreEnglish)
{
    TForm2& f = toMaps("JK / RS");
    typeMaps(f);
    auto& cell = session.state.CrnAnswers[1][0][0];
    const std::string kept = cell.str();
    cell = "b9";
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Mistake")});
    EXPECT_EQ(session.state.MistakeCounters[4], 1);
    cell = kept;
    dialogs.messages.clear();

    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("        Absolutely right!\rNow give the free variables their values")});
    dialogs.messages.clear();
    answer(f, "2\r");
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Enter 0 or 1")});
}

// A formula refused, formulas accepted as readers hear it, the variant
// named, and both verdicts of the claim.
TEST_F(English, TheFunctionsAndTheClaimAreEnglish)
{
    {
        TForm2& f = toMaps("JK / RS");
        answerMaps(f);
        EXPECT_EQ(f.DrawGrids[0]->accessibleTitle(), q("Excitation equation"));
        typeLine(f, "j\r");
        EXPECT_EQ(dialogs.messages, std::vector<QString>{q("The function entered does not match the Karnaugh map")});

        std::vector<QString> heard;
        ui::testing::setReaderRecorder([&heard](QAccessibleEvent& event) {
            QAccessibleInterface* about = event.accessibleInterface();
            if (event.type() == QAccessible::ObjectShow && about && about->role() == QAccessible::Notification)
                heard.push_back(about->text(QAccessible::Name));
        });
        const QString r = QString::fromStdString(session.state.CurrentTrigger.OptimalFunctions[0].str());
        const QString s = QString::fromStdString(session.state.CurrentTrigger.OptimalFunctions[1].str());
        typeLine(f, r.toStdString() + "\r");
        const QString afterR = heard.empty() ? QString() : heard.back();
        typeLine(f, s.toStdString() + "\r");
        const QString afterS = heard.empty() ? QString() : heard.back();
        ui::testing::setReaderRecorder(nullptr);
        EXPECT_EQ(afterR, q("R = ") + r + q(" accepted. Excitation equation of S = "));
        EXPECT_EQ(afterS, q("S = ") + s + q(" accepted. Variant 1: R = ") + r + q(", S = ") + s);
        EXPECT_EQ(f.ComboBox1->currentText(), q("Variant 1"));

        dialogs.messages.clear();
        QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
        const QString optimal = q("                    Absolutely right!\rThis is the optimal solution");
        EXPECT_EQ(dialogs.messages, std::vector<QString>{optimal});
        EXPECT_EQ(f.PageControl1->activePageIndex(), 4);
        // The results page read as one text: the leaders as colons.
        QAccessibleInterface* page = iface(f.TabSheets[4]);
        ASSERT_NE(page->textInterface(), nullptr);
        const QString text = page->textInterface()->text(0, -1);
        for (const char* line : {"Mistakes made at each stage:", "1. Characteristic table: 0",
                                 "2. Excitation table: 0", "3. Conversion table: 0", "4. Karnaugh maps: 0"})
            EXPECT_TRUE(text.contains(q(line))) << line << " in " << text.toStdString();
        EXPECT_FALSE(hasCyrillic(text)) << text.toStdString();
    }
    form.reset();
    {
        TForm2& f = toMaps("CJK / CRS");
        answerMaps(f);
        typeLine(f, "cj+cJ\rkq\rjQ\r");  // C by its map, not the optimal c
        dialogs.messages.clear();
        QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages, std::vector<QString>{q("This solution is not optimal")});
    }
}

// Report.txt is what the teachers' tools read: the same bytes from an
// English run as from a Russian one.
TEST_F(English, TheReportIsTheSameBytesAsInRussian)
{
    std::string written[2];
    const char* languages[] = {"ru", "en"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(i18n::installLanguage(languages[i], &ui::testing::application()));
        form.reset();
        session.state = trig::ExerciseState{};
        std::filesystem::remove(dir / "Report.txt");
        TForm2& f = toMaps("JK / RS");
        trig::ExerciseState& s = session.state;
        s.StudentName = "Ivanov Ivan";
        s.MistakeCounters = {0, 2, 1, 3, 4};
        answerMaps(f);
        for (int k = 0; k < s.BaseInputCount; ++k) typeLine(f, s.CurrentTrigger.OptimalFunctions[k].str() + "\r");
        QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
        ASSERT_EQ(f.PageControl1->activePageIndex(), 4) << languages[i];
        written[i] = report();
    }
    EXPECT_EQ(written[1], written[0]);
    // Russian words in code page 1251: "Студент: " opens it.
    EXPECT_EQ(written[0].substr(0, 9), "\xD1\xF2\xF3\xE4\xE5\xED\xF2: ");
    EXPECT_NE(written[0].find("4\r\n"), std::string::npos);
}

}  // namespace
