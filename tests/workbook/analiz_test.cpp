// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/analiz.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../core/temp_dir.h"
#include "app/vyibor.h"
#include "help/help_window.h"
#include "core/records.h"
#include "session/session.h"
#include "ui/controls.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"
#include "ui/testing/recording_dialogs.h"
#include "workbook/button_pictures.h"
#include "workbook/ptp/ptp.h"

namespace {

// Pure colours, distinct from each other and from the white bitmaps written to disk, so a header
// test can count their pixels and tell which glyph was painted.
const QColor kStarColour{255, 0, 0};
const QColor kMarkColour{0, 200, 0};

// The failing assertion returns from this helper alone, not from the calling test, which then
// carries on and meets the missing file later.
void writeGlyph(const std::filesystem::path& file, QColor colour)
{
    QImage img(5, 5, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "BMP"));
}

// Names are padded to two characters, and an absent input is two blanks, so group("T ") is a
// trigger with one input and two unused places.
trig::InputGroup group(const char* a, const char* b = "  ", const char* c = "  ")
{
    return {trig::InputName(a), trig::InputName(b), trig::InputName(c)};
}

// A working directory with one exercise, a T trigger from the base trigger
// `base`, whose base reference column is `column` (empty: a column of
// zeros); without `references` the reference files are empty.
class Workbook : public ::testing::Test {
protected:
    // Widgets cannot be built without a running application object, so it is obtained before any
    // test body creates a form.
    void SetUp() override { ui::testing::application(); }

    // Writes a consistent set of files that the set-up can read: one catalogue record, the two
    // reference tables and six white bitmaps. The column is copied up to its terminating null, so
    // it must not be longer than NextState.
    void writeExercise(const trig::InputGroup& base, const char* column)
    {
        trig::TTriggerInf rec;
        rec.SynthInputs = group("T ");
        rec.BaseInputs = base;
        trig::writeCatalogue(dir / trig::kCatalogueFile, std::vector<trig::TTriggerInf>{rec});
        std::vector<trig::TTriggerPTP> ptp;
        std::vector<trig::TTriggerBaseMP> mp;
        if (references) {
            trig::TTriggerPTP p;
            p.Inputs = base;
            // The fill comes first so that a short column still leaves usable entries: "01x0" sets
            // rows 0 to 3 and the remaining ones stay "0".
            p.NextState.fill("0");
            for (int r = 0; column[r]; ++r) p.NextState[r] = std::string(1, column[r]);
            trig::TTriggerPTP t;
            t.Inputs = rec.SynthInputs;
            // The synthesised T trigger has its own reference, 0110 over its four rows,
            // independent of the base column under test.
            for (int r = 0; r < 4; ++r) t.NextState[r] = std::string(1, "0110"[r]);
            ptp = {p, t};
            trig::TTriggerBaseMP m;
            m.Inputs = base;
            m.Matrix.fill("0");
            mp.push_back(m);
        }
        // Both files are written even when the vectors are empty, so a test without references
        // meets empty files and not absent ones.
        trig::writePtpFile(dir / trig::kPtpFile, ptp);
        trig::writeBaseMPFile(dir / trig::kBaseMPFile, mp);
        for (const char* f : {"Star_w.bmp", "_.bmp", "sm_r_w.bmp", "sm_s_w.bmp", "sm_e_w.bmp", "&.bmp"})
            writeGlyph(dir / f, Qt::white);
    }

    // The selection window's part: glyphs for headers, the choice, the flag.
    TForm2& open(const trig::InputGroup& base, const char* column = "")
    {
        // The files must exist before FormActivate runs, because the set-up reads them there. The
        // session's choice, directory and pending flag must be in place by then too, and the
        // session must already point to the new form.
        writeExercise(base, column);
        session.dir = dir.path();
        // The session's own star is red while the file Star_w.bmp is white, so painted pixels show
        // which of the two was used.
        QImage star(5, 5, QImage::Format_RGB32);
        star.fill(kStarColour);
        session.glyphs.StarGlyph = star;
        QImage mark(4, 4, QImage::Format_RGB32);
        mark.fill(kMarkColour);
        for (auto& m : session.glyphs.MarkGlyphs) m = mark;
        session.state.SelectedTrigger = 0;
        session.state.SetupPending = true;
        form = std::make_unique<TForm2>(session);
        session.Form2 = form.get();
        form->FormActivate();
        return *form;
    }

    // Plays a string as key presses sent straight to the grid: \r is Return, \b is Backspace,
    // anything else is typed as itself. In the answer column Return moves down a row, so "0\r1"
    // fills rows 1 and 2.
    void type(ui::DrawGrid* grid, const char* keys)
    {
        for (const char* k = keys; *k; ++k) {
            if (*k == '\r') QTest::keyClick(grid, Qt::Key_Return);
            else if (*k == '\b') QTest::keyClick(grid, Qt::Key_Backspace);
            else QTest::keyClick(grid, *k);
        }
    }

    // Flattens the answers to one character per row, with a dot for an empty entry, so "01.0.111"
    // means that rows 3 and 5 are blank.
    std::string answers() const
    {
        std::string s;
        for (const auto& a : session.state.PTPAnswers) s += a.empty() ? '.' : a[0];
        return s;
    }

    // The static overload serves tests that build their own TForm2 on the stack and leave the
    // fixture's form null.
    std::vector<bool> visibleTabs() const { return visibleTabs(*form); }
    static std::vector<bool> visibleTabs(const TForm2& f)
    {
        std::vector<bool> v;
        for (int i = 0; i < 5; ++i) v.push_back(f.PageControl1->isTabVisible(i));
        return v;
    }

    // Members are destroyed in reverse order, so the form goes first, while the session it refers
    // to, the dialogs and the directory still exist. Keep the form last.
    TempDir dir;
    // Read by writeExercise, so a test that wants empty reference files must clear it before
    // calling open.
    bool references = true;
    ui::testing::RecordingDialogs dialogs;
    gui::Session session;
    std::unique_ptr<TForm2> form;
};

std::string utf8(const QString& s) { return s.toStdString(); }

TEST_F(Workbook, FrameAsDesigned)
{
    // The form is used without show or FormActivate, so the geometry checked here is the designed
    // one, before a set-up has sized or moved anything.
    TForm2 f(session);
    f.createControls();
    EXPECT_EQ(utf8(f.windowTitle()), "Таблицы");
    EXPECT_EQ(f.PageControl1->pageCount(), 5);
    const char* captions[] = {"Полная таблица переходов", "Матрица переходов", "Кодированная таблица переходов",
                              "Кодировка входов", "Результаты"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(utf8(f.PageControl1->page(i)->caption()), captions[i]);
    // The four buttons can have identical geometry because positions are relative to the parent
    // page.
    for (ui::BitBtn* b : {f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4}) {
        EXPECT_EQ(b->geometry(), QRect(350, 474, 91, 45));
        EXPECT_EQ(utf8(b->text()), "Принять");
    }
    EXPECT_EQ(f.BitBtn7->geometry(), QRect(674, 482, 75, 25));
    EXPECT_EQ(utf8(f.BitBtn7->text()), "Выход");
    EXPECT_EQ(f.BitBtn7->parentWidget(), f.TabSheets[0]);
    EXPECT_EQ(utf8(f.BitBtn5->text()), "Добавить");
    EXPECT_EQ(utf8(f.BitBtn6->text()), "Оптимальный");
    EXPECT_EQ(f.Edit1->geometry(), QRect(622, 484, 55, 31));
    EXPECT_EQ(f.DrawGrids[0]->geometry(), QRect(120, 371, 545, 29));
    EXPECT_EQ(f.dgCrn[2]->pos(), QPoint(0, 312));
}

TEST_F(Workbook, StageControlsAreMadeOnceWhenFirstNeeded)
{
    // Before its first show the window is the bare frame.
    TForm2 f(session);
    EXPECT_EQ(f.PageControl1->pageCount(), 5);
    EXPECT_TRUE(f.findChildren<ui::DrawGrid*>().isEmpty());
    EXPECT_EQ(f.dgPTP, nullptr);

    f.show();
    ASSERT_NE(f.dgPTP, nullptr);
    ui::DrawGrid* const grid = f.dgPTP;
    // Taken after the first show as the baseline. findChildren searches the whole widget tree, so
    // a duplicate made at any depth would raise the count.
    const qsizetype controls = f.findChildren<QWidget*>().size();
    // dgPTP, dgMP, dgCTP, three maps, three formula lines.
    EXPECT_EQ(f.findChildren<ui::DrawGrid*>().size(), 9);

    // Showing again, activating or asking again makes nothing new.
    f.hide();
    f.show();
    // Three separate routes lead to the stage controls: showing, activating and the direct call.
    // Each has to notice that they already exist, otherwise dgPTP would be replaced or the widget
    // count would grow.
    f.FormActivate();
    f.createControls();
    EXPECT_EQ(f.dgPTP, grid);
    EXPECT_EQ(f.findChildren<QWidget*>().size(), controls);
    EXPECT_EQ(f.findChildren<ui::DrawGrid*>().size(), 9);
}

TEST_F(Workbook, ResultsPageLabels)
{
    TForm2 f(session);
    f.createControls();
    // Label number, exact caption, position relative to the results page, font height in pixels
    // and text colour.
    struct Row { int n; const char* caption; QPoint at; int pixels; QColor colour; };
    const Row rows[] = {
        {17, "Студент: ", {186, 84}, 16, QColor(0, 0, 0)},
        {18, "", {334, 84}, 16, QColor(0, 0, 255)},
        {12, "Количество допущенных ошибок  при заполнении:", {142, 152}, 19, QColor(0, 128, 128)},
        {8, "ПТП базового триггера.......................................", {254, 195}, 13, QColor(0, 0, 0)},
        {9, "МП базового триггера..........................................", {254, 219}, 13, QColor(0, 0, 0)},
        {10, "КТП..................................................................................", {254, 244},
         13, QColor(0, 0, 0)},
        {11, "карт Карно...................................................................", {254, 268}, 13,
         QColor(0, 0, 0)},
        {13, "0", {530, 195}, 13, QColor(0, 0, 0)},
        {16, "0", {530, 268}, 13, QColor(0, 0, 0)},
    };
    for (const Row& r : rows) {
        ui::Label* l = f.label(r.n);
        // An assertion and not an expectation, since the following lines dereference the label.
        ASSERT_NE(l, nullptr) << r.n;
        EXPECT_EQ(l->parentWidget(), f.TabSheets[4]) << r.n;
        EXPECT_EQ(utf8(l->caption()), r.caption) << r.n;
        EXPECT_EQ(l->pos(), r.at) << r.n;
        EXPECT_EQ(l->font().pixelSize(), r.pixels) << r.n;
        EXPECT_EQ(l->color(), r.colour) << r.n;
    }
    EXPECT_TRUE(f.label(17)->font().bold());
    EXPECT_TRUE(f.label(18)->font().underline());
    // The dotted leaders stop short of the counts, whatever the face's dots.
    for (int n = 8; n <= 11; ++n) EXPECT_LT(f.label(n)->geometry().right(), f.label(13)->x()) << n;
}

// The table has a row per combination of the inputs and the present state: three inputs give 2^4 =
// 16 rows, plus a header, hence 17. The columns are three inputs, the present state and the
// answer, hence 5 with 4 of them fixed.
TEST_F(Workbook, SetUpShowsTabOneAndSizesTheGridForThreeInputs)
{
    TForm2& f = open(group("C ", "J ", "K "));
    EXPECT_FALSE(session.state.SetupPending);
    EXPECT_EQ(visibleTabs(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(f.PageControl1->activePageIndex(), 0);
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);

    ui::DrawGrid* g = f.dgPTP;
    EXPECT_EQ(g->colCount(), 5);
    EXPECT_EQ(g->rowCount(), 17);
    EXPECT_EQ(g->fixedCols(), 4);
    EXPECT_EQ(g->size(), QSize(459, 430));
    const QWidget* page = f.TabSheets[0];
    // The set-up centres the grid in the page height less 50 pixels, so it sits 25 pixels above
    // the true middle and leaves room for the button below.
    EXPECT_EQ(g->pos(), QPoint((page->width() - 459) / 2, (page->height() - 430 - 50) / 2));
    // The cursor starts on the first answer cell: column 4 is the first one that is not fixed, and
    // row 0 is the header.
    EXPECT_EQ(g->col(), 4);
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->font().pixelSize(), 21);
    EXPECT_EQ(f.focusWidget(), g);
    // The set-up also loads the bitmaps, and these two belong to the end of the loading order, so
    // their presence shows that loading ran through.
    EXPECT_FALSE(session.glyphs.AndGlyph.isNull());
    EXPECT_FALSE(session.glyphs.MarkGlyphsW[2].isNull());
    // The controls of later stages already exist after the set-up but must stay hidden until their
    // stage opens. isHidden reports a widget's own flag, so the result does not depend on which
    // page is in front.
    for (QWidget* w : {static_cast<QWidget*>(f.dgMP), static_cast<QWidget*>(f.dgCTP),
                       static_cast<QWidget*>(f.dgCrn[0]), static_cast<QWidget*>(f.Edit1),
                       static_cast<QWidget*>(f.label(4)), static_cast<QWidget*>(f.DrawGrids[0]),
                       static_cast<QWidget*>(f.paintBox(7)), static_cast<QWidget*>(f.label(5))})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

// The smallest table: one input and the present state give 2^2 = 4 rows plus the header, and three
// columns. The number of answers follows the rows without the header.
TEST_F(Workbook, OneBaseInputGivesThreeColumnsFiveRows)
{
    TForm2& f = open(group("T "));
    EXPECT_EQ(f.dgPTP->colCount(), 3);
    EXPECT_EQ(f.dgPTP->rowCount(), 5);
    EXPECT_EQ(f.dgPTP->size(), QSize(277, 130));
    EXPECT_EQ(session.state.PTPAnswers.size(), 4u);
}

TEST_F(Workbook, TypingRulesThroughTheGrid)
{
    TForm2& f = open(group("T "));
    // Capital X, 2 and a are refused, so only the final 0 lands in row 1. Typing does not move the
    // cursor, which is why the next keys meet the same, now filled, cell.
    type(f.dgPTP, "X2a0");
    EXPECT_EQ(answers(), "0...");
    type(f.dgPTP, "1x");  // a filled entry is not overwritten
    EXPECT_EQ(answers(), "0...");
    // Backspace clears the current cell, after which it takes a new value.
    type(f.dgPTP, "\b1");
    EXPECT_EQ(answers(), "1...");
    // Return moves down without touching row 1, then x, 0 and 1 fill rows 2 to 4. The lower-case x
    // is an accepted answer.
    type(f.dgPTP, "\rx\r0\r1");
    EXPECT_EQ(answers(), "1x01");
    EXPECT_EQ(f.dgPTP->row(), 4);
    type(f.dgPTP, "\r");  // wraps to row 1
    EXPECT_EQ(f.dgPTP->row(), 1);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Workbook, IncompleteTableIsReportedAndCountedEveryTime)
{
    TForm2& f = open(group("J ", "K "), "01000111");
    // Two returns in a row step over a row and leave it empty, which is how rows 3 and 5 stay
    // blank here.
    type(f.dgPTP, "0\r1\r\r0\r\r1\r1\r1");  // rows 3 and 5 empty
    EXPECT_EQ(answers(), "01.0.111");
    // The cursor is parked on the last row, so finding it at row 3 afterwards proves that the
    // check moved it.
    f.dgPTP->setCell(3, 8);
    // The first gap is the one named: rows 3 and 5 are both empty, and the message speaks of row
    // 3. The text must match exactly, including the carriage return and the run of spaces after
    // it.
    const QString expected = QString::fromUtf8("Введите ПТП базового триггера до конца\r                    Ошибка: 3-я строка");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages.size(), static_cast<std::size_t>(attempt));
        EXPECT_EQ(dialogs.messages.back(), expected);
        // The counter follows the attempts, 1 and then 2, although the table has not changed in
        // between. Index 1 belongs to the first stage.
        EXPECT_EQ(session.state.MistakeCounters[1], attempt);
        EXPECT_EQ(f.dgPTP->col(), 3);
        EXPECT_EQ(f.dgPTP->row(), 3);
    }
    // A refused table keeps its entries and the button stays enabled, so the user can complete it
    // and try again.
    EXPECT_EQ(answers(), "01.0.111");
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    EXPECT_EQ(visibleTabs()[1], false);
}

TEST_F(Workbook, WrongRowIsReported)
{
    // The reference wants x in row 3. The 0 typed there is a mismatch, while rows 1, 2 and 4
    // agree, so row 3 is reported.
    TForm2& f = open(group("T "), "01x0");
    type(f.dgPTP, "0\r1\r0\r0");
    f.BitBtn1Click();
    EXPECT_EQ(dialogs.messages, std::vector<QString>{QString::fromUtf8("Ошибка: 3-я строка")});
    EXPECT_EQ(session.state.MistakeCounters[1], 1);
    EXPECT_EQ(f.dgPTP->row(), 3);
}

TEST_F(Workbook, AcceptanceFreezesTheTableAndOpensTheMatrix)
{
    TForm2& f = open(group("C ", "J ", "K "), "0101010100110110");
    // The sixteen keys spell the reference column exactly, 0101010100110110, one per row.
    type(f.dgPTP, "0\r1\r0\r1\r0\r1\r0\r1\r0\r0\r1\r1\r0\r1\r1\r0");
    f.BitBtn1Click();
    EXPECT_EQ(dialogs.messages, std::vector<QString>{QString::fromUtf8("Абсолютно верно!")});
    EXPECT_EQ(session.state.MistakeCounters[1], 0);

    ui::DrawGrid* g = f.dgPTP;
    EXPECT_FALSE(f.BitBtn1->isEnabled());
    EXPECT_FALSE(g->isEnabled());
    // Acceptance adds a blank row below the sixteen answers and moves the cursor there, so 17 rows
    // become 18 and no answer cell is left selected. The top row goes back to 1.
    EXPECT_EQ(g->rowCount(), 18);
    EXPECT_EQ(g->row(), 17);
    EXPECT_EQ(g->col(), 4);
    EXPECT_EQ(g->topRow(), 1);
    EXPECT_EQ(trig::ptpCell(session.state, 4, 17).kind, trig::PtpCell::Empty);

    EXPECT_EQ(visibleTabs(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(f.PageControl1->activePageIndex(), 1);

    ui::DrawGrid* mp = f.dgMP;
    EXPECT_FALSE(mp->isHidden());
    EXPECT_EQ(mp->colCount(), 4);
    // Four columns of 151 pixels plus 4 give a width of 608.
    EXPECT_EQ(mp->width(), 4 * 151 + 4);
    const QWidget* page = f.TabSheets[1];
    EXPECT_EQ(mp->pos(), QPoint((page->width() - mp->width()) / 2, (page->height() - mp->height()) / 2));
    EXPECT_EQ(mp->col(), 1);
    EXPECT_EQ(mp->row(), 1);
    EXPECT_EQ(mp->font().pixelSize(), 21);
    EXPECT_EQ(f.focusWidget(), mp);

    // The frozen grid takes no more keys.
    type(g, "\b");
    // Index 15 is table row 16, the last answer. It must still hold the 0 that was typed before
    // acceptance.
    EXPECT_EQ(session.state.PTPAnswers[15], "0");
}

TEST_F(Workbook, F1OpensTopicOneInTheTableOnly)
{
    TForm2& f = open(group("T "));
    // The button is tried first, while the topic is still 0; the other way round, a topic left by
    // the grid would hide the button's lack of response.
    QTest::keyClick(f.BitBtn1, Qt::Key_F1);
    EXPECT_EQ(session.state.HelpTopic, 0);
    QTest::keyClick(f.dgPTP, Qt::Key_F1);
    EXPECT_EQ(session.state.HelpTopic, 1);
}

// The glance at the previous table starts at stage three. In the first two stages neither the key
// nor a direct call of the release handler may change the visible tabs or the active page.
TEST_F(Workbook, F2DoesNothingInStagesOneAndTwo)
{
    TForm2& f = open(group("T "), "0101");
    QTest::keyClick(f.dgPTP, Qt::Key_F2);
    EXPECT_EQ(visibleTabs(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(f.PageControl1->activePageIndex(), 0);

    type(f.dgPTP, "0\r1\r0\r1");
    f.BitBtn1Click();
    QTest::keyClick(f.dgMP, Qt::Key_F2);
    f.FormKeyUp(113);
    EXPECT_EQ(visibleTabs(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(f.PageControl1->activePageIndex(), 1);
}

TEST_F(Workbook, F2HeldInTheCodedTableShowsTheMatrix)
{
    TForm2& f = open(group("T "));
    f.show();
    // Stages are unlocked through the tab rules, without solving them. Applying stage 3 last
    // leaves page index 2 active, the starting point the test needs.
    for (int k : {2, 3}) trig::applyTabs(*f.PageControl1, trig::unlockStage(k));
    // The set-up leaves this grid hidden, and here no acceptance of stage 2 has shown it.
    f.dgCTP->show();
    ASSERT_EQ(f.PageControl1->activePageIndex(), 2);
    QTest::keyPress(f.dgCTP, Qt::Key_F2);
    EXPECT_EQ(f.PageControl1->activePageIndex(), 1);
    // The grid went with its page; the release reaches whatever has the focus now.
    QTest::keyRelease(f.focusWidget() ? f.focusWidget() : &f, Qt::Key_F2);
    EXPECT_EQ(f.PageControl1->activePageIndex(), 2);
    EXPECT_EQ(visibleTabs(), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(Workbook, SecondActivationChangesNothing)
{
    TForm2& f = open(group("T "), "0101");
    // Rows 1 to 3 are filled and row 4 is empty, so the click counts one mistake and leaves the
    // cursor on row 4. Those are the values that the second activation must keep.
    type(f.dgPTP, "0\r1\r1");
    f.BitBtn1Click();  // incomplete: one mistake
    // Files gone: a repeated set-up would fail loudly.
    std::filesystem::remove(dir / trig::kCatalogueFile);
    f.FormActivate();
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(answers(), "011.");
    EXPECT_EQ(session.state.MistakeCounters[1], 1);
    EXPECT_EQ(f.dgPTP->row(), 4);
}

TEST_F(Workbook, MissingBitmapStopsTheSetUpOnce)
{
    // open is not used here, because the bitmap has to be removed between writing the files and
    // activating the form.
    writeExercise(group("T "), "");
    std::filesystem::remove(dir / "sm_s_w.bmp");
    session.dir = dir.path();
    session.state.SetupPending = true;
    // A non-zero start value makes the reset visible, so the test can tell which steps ran before
    // the failure.
    session.state.MistakeCounters[2] = 5;
    TForm2 f(session);
    f.FormActivate();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(dialogs.errors[0].contains("sm_s_w.bmp"));
    EXPECT_FALSE(session.state.SetupPending);
    EXPECT_EQ(session.state.MistakeCounters[2], 0);  // the window steps before it ran
    EXPECT_EQ(session.state.BaseInputCount, 0);      // the data steps did not
    // The window steps ran in order up to the missing glyph.
    EXPECT_EQ(visibleTabs(f), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    // Loading stops at the missing file: the glyphs before it are set, while the third mark and
    // the AND glyph, which come later, stay null.
    for (const QImage* loaded : {&session.glyphs.StarGlyphW, &session.glyphs.BarGlyph, &session.glyphs.MarkGlyphsW[0]})
        EXPECT_FALSE(loaded->isNull());
    EXPECT_TRUE(session.glyphs.MarkGlyphsW[2].isNull());
    EXPECT_TRUE(session.glyphs.AndGlyph.isNull());
    // The failed set-up has already cleared the pending flag, so a second activation neither
    // retries nor reports the error again.
    f.FormActivate();
    EXPECT_EQ(dialogs.errors.size(), 1u);
}

TEST_F(Workbook, HighlightingUnderTheMouse)
{
    TForm2& f = open(group("T "));
    // Sends the move event straight to the widget, so the result does not depend on where the real
    // pointer is.
    auto move = [](QWidget* w, QPointF at = QPointF(5, 5)) {
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const QColor blue(0, 0, 255), red(255, 0, 0);
    f.BitBtn5->setEnabled(true);  // a disabled button gets no mouse moves
    const std::vector<ui::BitBtn*> buttons = {f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4,
                                              f.BitBtn5, f.BitBtn6, f.BitBtn7};
    auto hoverAll = [&] {
        for (ui::BitBtn* b : buttons) move(b);
    };
    hoverAll();
    // The exit button turns red under the mouse and the other six turn blue.
    for (ui::BitBtn* b : buttons)
        EXPECT_EQ(b->captionColor(), b == f.BitBtn7 ? red : blue) << b->objectName().toStdString();

    // The bare page of tabs 1..4 resets its own buttons only.
    const std::vector<std::vector<ui::BitBtn*>> own = {
        {f.BitBtn1, f.BitBtn7}, {f.BitBtn2}, {f.BitBtn3}, {f.BitBtn4, f.BitBtn5, f.BitBtn6}};
    for (int page = 0; page < 4; ++page) {
        // Highlights are put back before each page, so a colour reset by the previous page cannot
        // be mistaken for the work of this one.
        hoverAll();
        // Makes sure that the chosen point is bare page. With a control there the page's move
        // handler would be tested under the wrong condition.
        ASSERT_EQ(f.TabSheets[page]->childAt(5, 460), nullptr) << page;
        move(f.TabSheets[page], QPointF(5, 460));
        for (ui::BitBtn* b : buttons) {
            const bool reset = std::find(own[page].begin(), own[page].end(), b) != own[page].end();
            const QColor hovered = b == f.BitBtn7 ? red : blue;
            EXPECT_EQ(b->captionColor(), reset ? ui::kWindowText : hovered)
                << "page " << page + 1 << ", " << b->objectName().toStdString();
        }
    }
    // Over a control on the page is not over the bare page.
    hoverAll();
    // The event goes to the page itself but carries a position inside the grid, so the handler has
    // to check what lies under the point before resetting colours.
    move(f.TabSheets[0], QPointF(f.dgPTP->geometry().center()));
    EXPECT_EQ(f.BitBtn1->captionColor(), blue);
}

TEST_F(Workbook, HeaderShowsStarAndMarkGlyphsOnly)
{
    // An inverted S alone becomes R* and S*, both marked s.
    TForm2& f = open(group("S*"));
    ASSERT_EQ(session.state.BaseInputCount, 2);
    const QImage img = f.dgPTP->grab().toImage();
    // Counts pixels of exactly one colour in the rows from top up to, but not including, bottom.
    auto count = [&](QColor c, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < img.width(); ++x) n += QColor(img.pixel(x, y)) == c;
        return n;
    };
    const int headerBottom = f.dgPTP->cellRect(0, 1).top();
    // Two stars of 5 x 5 pixels give 50, and two marks of 4 x 4 give 32. Exact totals mean that
    // the glyphs are neither scaled, clipped nor painted over.
    EXPECT_EQ(count(kStarColour, 0, headerBottom), 2 * 25);
    EXPECT_EQ(count(kMarkColour, 0, headerBottom), 2 * 16);
    EXPECT_EQ(count(kStarColour, headerBottom, img.height()), 0);
    EXPECT_EQ(session.state.HeaderMarks, session.state.BaseInputMarks);
}

// Counts the close events a window receives.
class CloseSpy : public QObject {
public:
    int closes = 0;
    std::vector<QString> order;  // object names, in the order they were closed
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Close) {
            ++closes;
            order.push_back(o->objectName());
        }
        // Returning false lets the event go on, so the windows really close while they are being
        // watched.
        return false;
    }
};

TEST_F(Workbook, ExitClosesTheSelectionWindowThenTheWorkbook)
{
    // The selection window must be known to the session before the exit click, because the
    // workbook reaches it through that pointer.
    TForm1 form1(session);
    session.Form1 = &form1;
    CloseSpy spy;
    form1.installEventFilter(&spy);
    TForm2& f = open(group("T "));
    f.show();
    f.installEventFilter(&spy);
    QTest::mouseClick(f.BitBtn7, Qt::LeftButton);
    EXPECT_EQ(spy.order, (std::vector<QString>{"Form1", "Form2"}));
    EXPECT_FALSE(f.isVisible());
    // form1 dies at the end of the test body, but the session and the workbook live on in the
    // fixture until later, so the pointer is cleared first.
    session.Form1 = nullptr;
}

TEST_F(Workbook, ClosingThroughTheFrameEndsTheProgramToo)
{
    TForm1 form1(session);
    session.Form1 = &form1;
    CloseSpy spy;
    form1.installEventFilter(&spy);
    TForm2& f = open(group("T "));
    f.show();
    f.close();
    // The spy watches the selection window alone, so a count of 1 means that closing the workbook
    // closed the other window exactly once.
    EXPECT_EQ(spy.closes, 1);
    session.Form1 = nullptr;
}

TEST_F(Workbook, DamagedRecordIsToldAndEndsTheProgramWithNothingStored)
{
    // No synthesised inputs; the base E, R, X would expand to five inputs.
    std::array<std::uint8_t, trig::kInfSize> bytes{};
    const std::uint8_t head[] = {0x02, 0x20, 0x20, 0x02, 0x20, 0x20, 0x02, 0x20, 0x20,
                                 0x02, 0x45, 0x20, 0x02, 0x52, 0x20, 0x02, 0x58, 0x20};
    // Only the leading bytes are given; the rest of the record stays zero from the initialisation
    // of the array.
    std::copy(std::begin(head), std::end(head), bytes.begin());
    writeExercise(group("T "), "");
    // Replaces just the catalogue after a normal exercise has been written, so the other files are
    // sound and the record is the only reason for refusal.
    trig::writeCatalogue(dir / trig::kCatalogueFile, std::vector<trig::TTriggerInf>{trig::decodeInf(bytes)});
    session.dir = dir.path();
    session.state.SelectedTrigger = 0;
    session.state.SetupPending = true;

    TForm1 form1(session);
    session.Form1 = &form1;
    CloseSpy spy;
    form1.installEventFilter(&spy);
    TForm2 f(session);
    f.installEventFilter(&spy);
    f.show();
    // Showing and activating can both start the set-up. The single message expected below shows
    // that it ran once.
    f.FormActivate();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QString::fromUtf8("Упражнение номер 0 в файле TriggersInf.dat повреждено")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(spy.order, (std::vector<QString>{"Form1", "Form2"}));
    // Nothing of the refused record may remain: the input count is 0 and the current trigger
    // equals a default one.
    EXPECT_EQ(session.state.BaseInputCount, 0);
    EXPECT_EQ(session.state.CurrentTrigger, trig::TTriggerInf{});
    // Painting what is left is harmless.
    EXPECT_FALSE(f.dgPTP->grab().isNull());
    session.Form1 = nullptr;
}

// Without its reference tables any complete table would be "right": the
// exercise is refused at the set-up and the program ends.
TEST_F(Workbook, AnExerciseWithoutItsReferencesIsRefused)
{
    // Must come before open, which writes the files and runs the set-up in one go.
    references = false;
    TForm1 form1(session);
    session.Form1 = &form1;
    CloseSpy spy;
    form1.installEventFilter(&spy);
    TForm2& f = open(group("T "));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("TriggerBaseMP.dat"))) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(spy.order, std::vector<QString>{"Form1"});  // the main window: the program ends
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(session.state.BaseInputCount, 0);
    session.Form1 = nullptr;
}

TEST_F(Workbook, F1ShowsTheHelpWindow)
{
    TForm2& f = open(group("T "));
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the help window can read it.
    std::ofstream(dir / "HelpPTP.rtf") << "{\\rtf1 PTP}";
    TForm3 help(session.state, dir.path());
    session.Form3 = &help;
    QTest::keyClick(f.dgPTP, Qt::Key_F1);
    EXPECT_EQ(session.state.HelpTopic, 1);
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(dialogs.errors.empty());
    // The help window is local to the test, so the session must let go of it before it is
    // destroyed.
    session.Form3 = nullptr;
}

}  // namespace

TEST_F(Workbook, FirstShowStartsTheSetUpWithoutActivation)
{
    writeExercise(group("R ", "S "), "");
    session.dir = dir.path();
    session.state.SetupPending = true;
    form = std::make_unique<TForm2>(session);
    form->show();
    // Set-up started by the first show may run from the event queue, so pending events are
    // processed before its results are checked. Two inputs give 2^3 = 8 rows and a header, hence
    // 9.
    QCoreApplication::processEvents();
    EXPECT_FALSE(session.state.SetupPending);
    EXPECT_EQ(form->dgPTP->rowCount(), 9);
    form->hide();
    form->show();
    QCoreApplication::processEvents();
    // A second show must not run the set-up again: the answers still number eight.
    EXPECT_EQ(session.state.PTPAnswers.size(), 8u);
}

TEST_F(Workbook, StageGridsStayCentredAboveTheButtonsAtEverySize)
{
    // Sixteen rows: the tallest stage-1 table.
    TForm2& f = open(group("C ", "J ", "K "), "0101010100110110");
    type(f.dgPTP, "0\r1\r0\r1\r0\r1\r0\r1\r0\r0\r1\r1\r0\r1\r1\r0");
    f.BitBtn1Click();
    EXPECT_EQ(f.minimumSize(), QSize(808, 580));
    // The set-up maximises the window, and it has to be back in its normal state for resize to
    // decide its size.
    f.setWindowState(Qt::WindowNoState);
    f.show();
    // The last size is below the minimum, so the window is expected to stay at 808 x 580 or
    // larger.
    for (const QSize size : {QSize(808, 580), QSize(1000, 700), QSize(1280, 770), QSize(1280, 800),
                             QSize(1920, 1080), QSize(600, 400)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        f.resize(size);
        QCoreApplication::processEvents();
        EXPECT_GE(f.width(), 808);
        EXPECT_GE(f.height(), 580);
        for (int page = 0; page < 2; ++page) {
            const ui::DrawGrid* g = page == 0 ? f.dgPTP : f.dgMP;
            const QWidget* p = f.TabSheets[page];
            // The first stage reserves 50 pixels below its grid, while the matrix is centred in
            // the full page height.
            const int centred = page == 0 ? (p->height() - g->height() - 50) / 2 : (p->height() - g->height()) / 2;
            EXPECT_EQ(g->x(), (p->width() - g->width()) / 2) << page;
            // The centred position is capped so that the grid ends 4 pixels above the buttons at y
            // = 474. A grid 430 pixels high may start no lower than y = 40, even where the centre
            // of a tall page lies further down.
            EXPECT_EQ(g->y(), std::min(centred, 474 - 4 - g->height())) << page;
            EXPECT_LE(g->geometry().bottom(), f.BitBtn1->y() - 1) << page;
        }
    }
}

TEST_F(Workbook, F1InEveryStageControlOpensItsTopic)
{
    TForm2& f = open(group("T "));
    f.show();
    struct Case { QWidget* control; int topic; };
    const Case cases[] = {
        {f.dgPTP, 1},     {f.dgMP, 2},      {f.dgCTP, 3},  {f.dgCrn[0], 4},     {f.dgCrn[1], 4},
        {f.dgCrn[2], 4},  {f.Edit1, 5},     {f.DrawGrids[0], 6},
        // F1 anywhere else does nothing.
        {f.DrawGrids[1], 0}, {f.DrawGrids[2], 0}, {f.ComboBox1, 0}, {f.BitBtn4, 0}, {f.BitBtn7, 0},
        {f.TabSheets[3], 0},
    };
    for (const Case& c : cases) {
        // Reset before each key, so that an expected 0 means the key was ignored and not that an
        // older topic remained.
        session.state.HelpTopic = 0;
        QTest::keyClick(c.control, Qt::Key_F1);
        EXPECT_EQ(session.state.HelpTopic, c.topic) << c.control->objectName().toStdString();
    }
}

TEST_F(Workbook, F2HeldInAnyMapShowsTheCodedTable)
{
    TForm2& f = open(group("T "));
    f.show();
    for (int k : {2, 3, 4}) trig::applyTabs(*f.PageControl1, trig::unlockStage(k));
    // All three maps must react alike. Each is shown first, since the set-up hides them, and after
    // the release the map page must be active again for the next turn.
    for (ui::DrawGrid* map : f.dgCrn) {
        map->show();
        ASSERT_EQ(f.PageControl1->activePageIndex(), 3);
        QTest::keyPress(map, Qt::Key_F2);
        EXPECT_EQ(f.PageControl1->activePageIndex(), 2) << map->objectName().toStdString();
        QTest::keyRelease(f.focusWidget() ? f.focusWidget() : &f, Qt::Key_F2);
        EXPECT_EQ(f.PageControl1->activePageIndex(), 3) << map->objectName().toStdString();
        EXPECT_EQ(visibleTabs(), (std::vector<bool>{true, true, true, true, false}));
    }
}

TEST_F(Workbook, HoldingF2KeepsThePreviousTableUntilTheKeyIsReleased)
{
    TForm2& f = open(group("T "));
    f.show();
    for (int k : {2, 3}) trig::applyTabs(*f.PageControl1, trig::unlockStage(k));
    // A disabled grid cannot take the focus, so while its page is shown the key events have to
    // reach the form by another way.
    f.dgMP->setEnabled(false);  // as stage 2's acceptance leaves it
    f.dgCTP->show();
    f.dgCTP->setFocus();
    QTest::keyPress(f.dgCTP, Qt::Key_F2);
    ASSERT_EQ(f.PageControl1->activePageIndex(), 1);
    // A held key repeats as release/press pairs marked auto-repeat; only
    // the real release ends the glance.
    auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent e(type, Qt::Key_F2, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(f.focusWidget() ? f.focusWidget() : static_cast<QWidget*>(&f), &e);
    };
    for (int i = 0; i < 3; ++i) {
        send(QEvent::KeyRelease, true);
        EXPECT_EQ(f.PageControl1->activePageIndex(), 1) << i;
        send(QEvent::KeyPress, true);
        EXPECT_EQ(f.PageControl1->activePageIndex(), 1) << i;
    }
    send(QEvent::KeyRelease, false);
    EXPECT_EQ(f.PageControl1->activePageIndex(), 2);
}

TEST_F(Workbook, EveryTableCellIsDrawnCentred)
{
    TForm2& f = open(group("T "));
    // Fills rows 1 to 3 with the three possible answers. The loop below stops at row 3, because
    // row 4 stays empty and would have no ink to measure.
    type(f.dgPTP, "0\rx\r1");
    const QImage img = f.dgPTP->grab().toImage();
    const int b = f.dgPTP->borderWidth();
    // Header name, input bits, Q(t) bits, both captions, typed answers.
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row <= 3; ++row) {
            // Cell rectangles start inside the border while the grabbed image includes it, so they
            // are shifted by the border width.
            const QRect cell = f.dgPTP->cellRect(col, row).translated(b, b);
            // The background is sampled one pixel inside the corner; any other colour in the cell
            // counts as ink.
            const QRgb fill = img.pixel(cell.left() + 1, cell.top() + 1);
            // The bounds start crossed over, so a cell without ink leaves left greater than right
            // and fails the assertion below.
            int left = cell.right(), right = cell.left();
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    if (img.pixel(x, y) != fill) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_LE(left, right) << "nothing drawn in " << col << "," << row;
            // Ink and advance width differ by the side bearings only.
            EXPECT_NEAR((left + right) / 2.0, cell.left() + cell.width() / 2.0, 2.5) << col << "," << row;
        }
    }
}

TEST_F(Workbook, MapHeaderStripsCoverRowZeroRightOfTheCornerCell)
{
    TForm2& f = open(group("J ", "K "));
    for (int k = 0; k < 3; ++k) {
        const ui::DrawGrid* g = f.dgCrn[k];
        EXPECT_EQ(f.Panels[k]->parentWidget(), g);
        // Cell rectangles are measured from the inside of the grid's border.
        const QPoint border(g->borderWidth(), g->borderWidth());
        // The strip's position is relative to the grid widget, border included, and has to
        // coincide with the first cell to the right of the corner.
        EXPECT_EQ(f.Panels[k]->geometry().topLeft(), g->cellRect(1, 0).topLeft() + border) << k;
    }
}

TEST_F(Workbook, AcceptButtonsShareOneThreeImagePictureAndExitHasTwo)
{
    TForm2& f = open(group("T "));
    for (const ui::BitBtn* b : {f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4}) {
        EXPECT_EQ(b->glyphCount(), 3) << b->objectName().toStdString();
        EXPECT_EQ(b->geometry(), QRect(350, 474, 91, 45));
    }
    EXPECT_EQ(f.BitBtn7->glyphCount(), 2);

    // The pictures differ between the button's states.
    const QImage tick = gui::acceptPicture();
    // The picture is three square images side by side, so one image is as wide as the strip is
    // high. The copies below cut out squares at 0, w and 2w.
    ASSERT_EQ(tick.width(), 3 * tick.height());
    const int w = tick.height();
    EXPECT_NE(tick.copy(0, 0, w, w), tick.copy(w, 0, w, w));
    EXPECT_NE(tick.copy(0, 0, w, w), tick.copy(2 * w, 0, w, w));
}
