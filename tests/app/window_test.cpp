// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/vyibor.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/program.h"
#include "app/selection.h"
#include "session/session.h"
#include "workbook/analiz.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/pagecontrol.h"
#include "ui/testing/recording_dialogs.h"

using namespace trig;
using Kind = ui::testing::RecordingDialogs::Kind;

namespace {

// Solid colours, one per glyph file, so that a pixel of a painted tile tells which glyph was drawn
// there.
const QColor kStarColour(255, 0, 0);
// Indexed by mark - 1: mark 1 is drawn from sm_r.bmp, 2 from sm_s.bmp, 3 from sm_e.bmp. SetUp()
// writes the files in this order, and the paint test looks the colours up the same way.
const QColor kMarkColours[3] = {QColor(0, 160, 0), QColor(0, 0, 255), QColor(200, 0, 200)};

// Input names are two characters wide, the second a blank or a star, and two blanks make an empty
// slot. Slots not given stay blank, so group("T ") is a group of one input.
InputGroup group(const char* a, const char* b = "  ", const char* c = "  ")
{
    return {InputName(a), InputName(b), InputName(c)};
}

// Goes to the first tab, on a tile 97 pixels wide. Both record makers leave the marks at their
// defaults; tests that need marks set them.
TTriggerInf asyncRecord()
{
    TTriggerInf r;
    r.SynthInputs = group("T ");
    r.BaseInputs = group("J ", "K ");
    return r;
}

// Goes to the second tab, on a tile 130 pixels wide.
TTriggerInf syncRecord()
{
    TTriggerInf r;
    r.SynthInputs = group("C ", "D ");
    r.BaseInputs = group("R ", "S ");
    return r;
}

// Every third record (2, 5, 8, ...) synchronous.
std::vector<TTriggerInf> mixedCatalogue(int count)
{
    std::vector<TTriggerInf> records;
    // 20 records give 14 asynchronous and 6 synchronous ones (2, 5, 8, 11, 14, 17). Many expected
    // positions below rest on this pattern.
    for (int i = 0; i < count; ++i) records.push_back(i % 3 == 2 ? syncRecord() : asyncRecord());
    return records;
}

QString repeated(const QString& s, int n)
{
    QString out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Gives each test a working directory of its own with the four glyph files in it. The data files
// are left to the test, which calls writeRecords(), queues the answer to the name dialog and only
// then activates a form. A form works on the session by reference, so it has to be destroyed
// first; the tests keep it as a local.
class SelectionWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::testing::application();
        // A fatal failure in SetUp() keeps GoogleTest from running the test body, so no test works
        // on a directory that was not made.
        ASSERT_TRUE(tmp.isValid());
        session.dir = std::filesystem::path(tmp.path().toStdString());
        // 0 is a real record number, so -1 stands for nothing chosen; the tests on moving and on
        // releasing outside a tile check that it is still there.
        session.state.SelectedTrigger = -1;
        writeGlyph("Star.bmp", 4, 4, kStarColour);
        writeGlyph("sm_r.bmp", 5, 5, kMarkColours[0]);
        writeGlyph("sm_s.bmp", 5, 5, kMarkColours[1]);
        writeGlyph("sm_e.bmp", 5, 5, kMarkColours[2]);
    }

    // The format has no alpha and BMP loses nothing, so the colour read back from a painted tile
    // can be compared exactly. The function returns void because ASSERT_TRUE needs that.
    void writeGlyph(const char* name, int w, int h, const QColor& colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString((session.dir / name).string()), "BMP"));
    }

    // The catalogue and, for every record, the reference tables its set-up needs.
    void writeRecords(const std::vector<TTriggerInf>& records)
    {
        // One catalogue entry per record, in the order given: the position in the vector is the
        // record number the tiles, boxes and SelectedTrigger use.
        trig::writeCatalogue(session.dir / kCatalogueFile, records);
        std::vector<TTriggerPTP> ptp;
        std::vector<TTriggerBaseMP> mp;
        for (const TTriggerInf& r : records) {
            // Two entries per record in the first reference file, the synthesised trigger's and
            // then the base trigger's. Three records make six entries here and three matrices
            // below; repeated triggers are written again, not merged.
            for (const auto& [names, marks] : {std::pair(r.SynthInputs, r.SynthMarks), std::pair(r.BaseInputs, r.BaseMarks)}) {
                TTriggerPTP p;
                p.Inputs = names;
                p.Marks = marks;
                // All cells are alike, since these tests depend on whether a trigger's tables
                // exist and not on what they hold.
                p.NextState.fill("0");
                ptp.push_back(p);
            }
            // Only the base trigger gets a matrix. Its inputs are what the test of damaged
            // exercises goes by to take one out again.
            TTriggerBaseMP m;
            m.Inputs = r.BaseInputs;
            m.Marks = r.BaseMarks;
            m.Matrix.fill("0");
            mp.push_back(m);
        }
        trig::writePtpFile(session.dir / kPtpFile, ptp);
        trig::writeBaseMPFile(session.dir / kBaseMPFile, mp);
    }

    // Counts the name dialogs alone; messages and errors are recorded in the same list of calls.
    int inputsAsked() const
    {
        return static_cast<int>(std::count_if(dialogs.calls.begin(), dialogs.calls.end(),
                                              [](const auto& c) { return c.kind == Kind::Input; }));
    }

    // Declared first and so destroyed last: session.dir points into this directory.
    QTemporaryDir tmp;
    // Answers the dialogs from a queue and records each call. A test that makes another one for
    // its own form reads that form's calls from the newer object.
    ui::testing::RecordingDialogs dialogs;
    gui::Session session;
};

// The form is neither activated nor shown and there is no catalogue, so caption, size and tabs
// have to come from the constructor alone.
TEST_F(SelectionWindow, DesignedLayout)
{
    TForm1 form(session);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Выбор триггера"));
    EXPECT_EQ(form.size(), QSize(797, 439));
    EXPECT_EQ(form.PageControl1->geometry(), form.rect());
    ASSERT_EQ(form.PageControl1->pageCount(), 2);
    EXPECT_EQ(form.PageControl1->page(0), form.TabSheet1);
    EXPECT_EQ(form.TabSheet1->caption(), QStringLiteral("Асинхронные"));
    EXPECT_EQ(form.TabSheet2->caption(), QStringLiteral("Синхронные"));
    EXPECT_EQ(form.PageControl1->activePage(), form.TabSheet1);
}

// Traces the first case: the empty answer and the cancelled dialog just bring the question back,
// 31 characters bring a message and then the question, and 30 are taken. That makes four questions
// and one message.
TEST_F(SelectionWindow, NameDialogAsksUntilAValidName)
{
    struct Case {
        const char* what;
        // nullopt is a cancelled dialog, an empty string a confirmed empty field; both lead to the
        // next question.
        std::vector<std::optional<QString>> answers;
        std::vector<Kind> expectedCalls;
        QString expectedName;
    };
    // 30 letters take 60 bytes in UTF-8, so a limit counted in bytes would refuse this name.
    const QString cyr30 = repeated(QStringLiteral("Ж"), 30);
    const std::vector<Case> cases = {
        {"empty, cancelled, 31 characters, then 30",
         {QString(), std::nullopt, QString(31, 'a'), QString(30, 'b')},
         {Kind::Input, Kind::Input, Kind::Input, Kind::Message, Kind::Input},
         QString(30, 'b')},
        {"Cyrillic counts one per character", {cyr30 + "й", cyr30}, {Kind::Input, Kind::Message, Kind::Input}, cyr30},
        {"blanks are a name", {QStringLiteral("   ")}, {Kind::Input}, QStringLiteral("   ")},
    };
    // Written once for all cases; each case has a session of its own that reads the same
    // directory.
    writeRecords(mixedCatalogue(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::testing::RecordingDialogs fake;
        for (const auto& a : c.answers) fake.queueInput(a);
        gui::Session s;
        s.dir = session.dir;
        TForm1 form(s);
        form.FormActivate();

        EXPECT_TRUE(fake.errors.empty()) << (fake.errors.empty() ? "" : fake.errors[0].toStdString());
        std::vector<Kind> kinds;
        for (const auto& call : fake.calls) {
            kinds.push_back(call.kind);
            if (call.kind == Kind::Input) {
                EXPECT_EQ(call.text, QStringLiteral("Ввод данных"));
                EXPECT_EQ(call.prompt, QStringLiteral("Введите фамилию, имя, отчество"));
                // Empty also on the question after a refused name: the long text is not put back
                // into the field.
                EXPECT_EQ(call.value, QString());
            } else if (call.kind == Kind::Message) {
                EXPECT_EQ(call.text, QStringLiteral("ФИО не должно превышать 30 символов"));
            }
        }
        EXPECT_EQ(kinds, c.expectedCalls);
        EXPECT_EQ(QString::fromStdString(s.state.StudentName), c.expectedName);
        EXPECT_TRUE(s.state.SetupPending);
    }
}

TEST_F(SelectionWindow, NameIsComposedAndMustFitTheReport)
{
    writeRecords(mixedCatalogue(3));
    // A pasted name with a decomposed й (и and a combining breve), then one
    // with an emoji.
    dialogs.queueInput(QString::fromUtf8("Смирнов \xF0\x9F\x98\x80"));
    // The combining breve joins the и before it and the combining diaeresis the е, so the 16 code
    // points of the answer become the 14 of the expected name.
    dialogs.queueInput(QString::fromUtf8("Сергеи\xCC\x86 Серге\xCC\x88ев"));
    TForm1 form(session);
    form.FormActivate();
    // One message for two answers: the name with the emoji is refused and asked for again, the
    // decomposed one is accepted. The message must quote the character at fault.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains(QString::fromUtf8("\xF0\x9F\x98\x80"))) << dialogs.messages[0].toStdString();
    EXPECT_EQ(session.state.StudentName, "Сергей Сергёев");
}

TEST_F(SelectionWindow, TilesGoToTheirTabAtTheirPlace)
{
    writeRecords(mixedCatalogue(20));
    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    form.FormActivate();
    ASSERT_TRUE(dialogs.errors.empty());
    ASSERT_EQ(form.TriggerPanels.size(), 20u);
    // Searches both tabs at once, so a tile made twice or put on both tabs would show in the
    // number.
    EXPECT_EQ(form.findChildren<ui::Panel*>().size(), 20);

    // Asynchronous tiles stand 111 pixels apart, seven to a row, synchronous ones 161 apart, five
    // to a row; rows are 38 apart. Record 10 has index 7 on its tab, so column 0 of row 1: x 10, y
    // 20 + 38 = 58. Record 5 has index 1 on the other tab: x 10 + 161 = 171.
    struct Case {
        int record;
        ui::TabSheet* tab;
        QRect panel;
    };
    // Async records are 0, 1, 3, 4, ...: the 8th is record 10; sync are 2, 5, ...: the 6th is 17.
    const Case cases[] = {
        {0, form.TabSheet1, {10, 20, 97, 29}},  {1, form.TabSheet1, {121, 20, 97, 29}},
        {10, form.TabSheet1, {10, 58, 97, 29}}, {2, form.TabSheet2, {10, 20, 130, 29}},
        {5, form.TabSheet2, {171, 20, 130, 29}}, {17, form.TabSheet2, {10, 58, 130, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.record));
        ui::Panel* panel = form.TriggerPanels[c.record];
        ui::PaintBox* box = form.TriggerBoxes[c.record];
        // Object names carry the record number in the catalogue, not the place on the tab; other
        // tests find a tile by them.
        EXPECT_EQ(panel->objectName(), QStringLiteral("b%1").arg(c.record));
        EXPECT_EQ(box->objectName(), QStringLiteral("p%1").arg(c.record));
        EXPECT_TRUE(c.tab->isAncestorOf(panel));
        EXPECT_EQ(panel->geometry(), c.panel);
        EXPECT_EQ(box->parentWidget(), panel);
        // The box spans the panel's width but only 26 of its 29 pixels of height.
        EXPECT_EQ(box->geometry(), QRect(0, 0, c.panel.width(), 26));
        EXPECT_EQ(panel->caption(), QString());
        EXPECT_EQ(panel->bevelOuter(), ui::Bevel::Raised);
        EXPECT_EQ(form.Catalogue[c.record], (c.record % 3 == 2 ? syncRecord() : asyncRecord()));
    }
}

TEST_F(SelectionWindow, ClickChoosesTheTilesRecord)
{
    // Enough records for a three-digit number. Record 105 has 35 synchronous ones before it, so it
    // is at index 70 of its tab, in row 10, where its place differs most from its number.
    writeRecords(mixedCatalogue(106));
    for (int record : {12, 105, 0}) {
        SCOPED_TRACE(record);
        // One answer per round, because each new form asks for the name once.
        dialogs.queueInput(QStringLiteral("Иванов"));
        gui::Session s;
        s.dir = session.dir;
        s.state.SelectedTrigger = -1;
        TForm1 form(s);
        form.FormActivate();
        // Shown before the click, otherwise the check that the form is hidden afterwards would
        // pass without any click.
        form.show();
        ui::PaintBox* box = form.findChild<ui::PaintBox*>(QStringLiteral("p%1").arg(record));
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 10));
        EXPECT_EQ(s.state.SelectedTrigger, record);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.TriggerPanels[record]->bevelOuter(), ui::Bevel::Lowered);
    }
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(SelectionWindow, ClickHandsOverToTheWorkbook)
{
    writeRecords(mixedCatalogue(3));
    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    // The windows reach each other through these two pointers, so both are set before the click
    // that makes the selection window give way to the workbook.
    session.Form1 = &form;
    TForm2 workbook(session);
    session.Form2 = &workbook;
    form.FormActivate();
    form.show();
    // Building the workbook and setting up the selection window must not show it; only the click
    // may.
    ASSERT_FALSE(workbook.isVisible());
    EXPECT_TRUE(session.state.SetupPending);  // the workbook's set-up is asked for
    QTest::mouseClick(form.TriggerBoxes[2], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(session.state.SelectedTrigger, 2);
    EXPECT_TRUE(workbook.isVisible());
    EXPECT_FALSE(form.isVisible());
}

// The program's windows as a screen reader finds them: the application's
// children on the accessibility bus.
std::vector<QObject*> readersWindows()
{
    std::vector<QObject*> found;
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    // Tests the application's interface for null on each round and skips null children, so a
    // missing interface gives an empty list and not a crash.
    for (int i = 0; app && i < app->childCount(); ++i)
        if (QAccessibleInterface* w = app->child(i)) found.push_back(w->object());
    return found;
}

bool amongReadersWindows(const QWidget& w)
{
    const std::vector<QObject*> found = readersWindows();
    // Compares addresses: it looks for this very window, not one of the same class or title.
    return std::find(found.begin(), found.end(), &w) != found.end();
}

// A reader keeps the states it reads of a window, and the toolkit tells it
// only "showing" when the window shows: a window it could read while hidden
// would stay "not visible" to it. So no window is among the application's
// before it is shown, and the workbook is there, visible, once the tile
// hands over.
TEST_F(SelectionWindow, ReadersMeetEachWindowOnlyOnceItIsShown)
{
    writeRecords(mixedCatalogue(3));
    dialogs.queueInput(QStringLiteral("Иванов"));
    gui::ProgramWindows windows(session);
    TForm1& form = windows.form1();
    TForm2& workbook = windows.form2();
    TForm3& help = windows.form3();
    // The casts give the three pointers one type, which a braced list in a range-based for needs.
    for (const QWidget* w : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&workbook),
                             static_cast<QWidget*>(&help)})
        EXPECT_FALSE(amongReadersWindows(*w)) << w->objectName().toStdString() << " before any window shows";
    form.show();
    form.FormActivate();
    EXPECT_TRUE(amongReadersWindows(form));
    EXPECT_FALSE(amongReadersWindows(workbook)) << "the workbook while the selection window is up";
    EXPECT_FALSE(amongReadersWindows(help));

    // Record 1 is asynchronous and so lies on the tab that is active at the start.
    QTest::mouseClick(form.TriggerBoxes[1], Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(workbook.isVisible());
    EXPECT_TRUE(amongReadersWindows(workbook));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&workbook)->state().invisible);
    // Maximised as before, now that it shows.
    EXPECT_TRUE(workbook.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(amongReadersWindows(help));
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(SelectionWindow, ScreenReadersReadEachTileAsAButtonNamedByItsExercise)
{
    struct Case {
        InputGroup synth;
        MarkGroup synthMarks;
        InputGroup base;
        MarkGroup baseMarks;
        const char* name;
    };
    // A name is the synthesised inputs, a slash, then the base inputs. Blanks are dropped, a star
    // stays with its letter, and marks 1, 2 and 3 add r, s and e after the input in the same slot.
    // So R and S with marks {1, 1, 0} over T read "RrSr/T", and {0, 3, 0} on C and E marks only
    // the E.
    const Case cases[] = {
        {group("J ", "K "), {}, group("D "), {}, "JK/D"},
        {group("J*", "K*"), {}, group("D "), {}, "J*K*/D"},  // the star after the slash is the same one
        {group("R ", "S "), {1, 1, 0}, group("T "), {}, "RrSr/T"},
        {group("D "), {}, group("R*", "S*"), {2, 2, 0}, "D/R*sS*s"},
        {group("C ", "E "), {0, 3, 0}, group("C ", "D "), {}, "CEe/CD"},
    };
    std::vector<TTriggerInf> records;
    for (const Case& c : cases) {
        TTriggerInf r;
        r.SynthInputs = c.synth;
        r.SynthMarks = c.synthMarks;
        r.BaseInputs = c.base;
        r.BaseMarks = c.baseMarks;
        records.push_back(r);
    }
    writeRecords(records);
    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    form.FormActivate();
    for (std::size_t n = 0; n < records.size(); ++n) {
        SCOPED_TRACE(cases[n].name);
        ASSERT_NE(form.TriggerBoxes[n], nullptr);
        // The interface is asked for on the paint box, not on the panel around it: the box is what
        // takes the focus and the clicks.
        QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(form.TriggerBoxes[n]);
        EXPECT_EQ(tile->role(), QAccessible::Button);
        EXPECT_EQ(tile->text(QAccessible::Name), QString::fromUtf8(cases[n].name));
        EXPECT_TRUE(tile->state().focusable);
    }
}

TEST_F(SelectionWindow, TilesAreReachedMovedBetweenAndChosenByKeys)
{
    // Asynchronous records 0 1 3 4 6 7 9 10 are tiles 1..8 (a row of 7, then
    // 1); synchronous 2 5 8 11 are tiles 1..4 of the other tab.
    writeRecords(mixedCatalogue(12));
    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    form.FormActivate();
    form.show();
    form.activateWindow();
    // Without an active window there is no focus widget, and the steps below would send keys to a
    // null pointer; so this one is fatal.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.PageControl1->setFocus();
    QTest::keyClick(form.PageControl1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.TriggerBoxes[0]) << "Tab leads from the tabs to the first tile";

    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int focused;  // record of the tile with the focus afterwards
    };
    // From record 0, Right leads to 1 and then 3, as 2 is on the other tab. Down from the third
    // column finds a second row of one tile and takes that, record 10. Right at the last tile and
    // Left at the first stay put, and so does Down in the single row of the synchronous tab.
    // Ctrl+Tab changes the tab and puts the focus on its first tile, record 2.
    const Step steps[] = {
        {"Right", Qt::Key_Right, Qt::NoModifier, 1},  {"Right", Qt::Key_Right, Qt::NoModifier, 3},
        {"Down", Qt::Key_Down, Qt::NoModifier, 10},   {"Right", Qt::Key_Right, Qt::NoModifier, 10},
        {"Up", Qt::Key_Up, Qt::NoModifier, 0},        {"End", Qt::Key_End, Qt::NoModifier, 10},
        {"Home", Qt::Key_Home, Qt::NoModifier, 0},    {"Left", Qt::Key_Left, Qt::NoModifier, 0},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 1},      {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 2},
        {"Right", Qt::Key_Right, Qt::NoModifier, 5},  {"Down", Qt::Key_Down, Qt::NoModifier, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Each key goes to whatever has the focus now, so every step starts where the one before
        // it ended and their order matters.
        QTest::keyClick(QApplication::focusWidget(), s.key, s.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), form.TriggerBoxes[s.focused]);
    }
    EXPECT_EQ(session.state.SelectedTrigger, -1) << "moving chooses nothing";
    EXPECT_EQ(form.TriggerPanels[5]->bevelOuter(), ui::Bevel::Raised);

    // Return does what a click does: it records the choice, lowers the panel and hides the form.
    QTest::keyClick(form.TriggerBoxes[5], Qt::Key_Return);
    EXPECT_EQ(session.state.SelectedTrigger, 5);
    EXPECT_EQ(form.TriggerPanels[5]->bevelOuter(), ui::Bevel::Lowered);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(SelectionWindow, ReleasingOutsideLeavesThePanelLoweredAndChoosesNothing)
{
    writeRecords(mixedCatalogue(6));
    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    form.FormActivate();
    form.show();
    ui::PaintBox* box = form.TriggerBoxes[4];
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(10, 10));
    // The point lies 30 pixels past the right edge of the box that took the press, so the press
    // and the release do not make a click.
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() + 30, 40));
    QCoreApplication::processEvents();
    // Pressing alone lowers the panel, and nothing raises it again after the release.
    EXPECT_EQ(form.TriggerPanels[4]->bevelOuter(), ui::Bevel::Lowered);
    EXPECT_EQ(form.TriggerPanels[3]->bevelOuter(), ui::Bevel::Raised);
    EXPECT_EQ(session.state.SelectedTrigger, -1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(SelectionWindow, ActivationOrShowRunsTheSetUpOnce)
{
    writeRecords(mixedCatalogue(9));
    // Sends the activation event straight to the widget, so the test does not hang on a window
    // system granting the focus, then lets pending events run.
    const auto activate = [](QWidget& w) {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w, &e);
        QCoreApplication::processEvents();
    };
    for (bool showFirst : {false, true}) {
        SCOPED_TRACE(showFirst ? "shown first" : "activated first");
        ui::testing::RecordingDialogs fake;
        fake.queueInput(QStringLiteral("Иванов"));
        // A second set-up would take this name and leave Петров in the session; the check below
        // for Иванов would notice.
        fake.queueInput(QStringLiteral("Петров"));
        gui::Session s;
        s.dir = session.dir;
        TForm1 form(s);
        if (showFirst) {
            form.show();
            QCoreApplication::processEvents();
        } else {
            activate(form);
        }
        ASSERT_EQ(fake.calls.size(), 1u);
        // Repeated activations, hiding and showing again, and a direct call: none of them may ask
        // again or add tiles, so there stay 9 panels and not 18.
        for (int i = 0; i < 3; ++i) activate(form);
        form.hide();
        form.show();
        QCoreApplication::processEvents();
        form.FormActivate();

        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0].kind, Kind::Input);
        EXPECT_EQ(s.state.StudentName, "Иванов");
        EXPECT_EQ(form.findChildren<ui::Panel*>().size(), 9);
    }
}

TEST_F(SelectionWindow, TabsComeUpWithTheFirstActivationEvenWhenTheSetUpFails)
{
    for (bool catalogue : {true, false}) {
        SCOPED_TRACE(catalogue ? "catalogue present" : "catalogue missing");
        if (catalogue) writeRecords(mixedCatalogue(4));
        else std::filesystem::remove(session.dir / kCatalogueFile);
        ui::testing::RecordingDialogs fake;
        fake.queueInput(QStringLiteral("Иванов"));
        // Written from inside the error handler, to catch the state of the tabs at the moment the
        // error is told and not after it. Without an error it stays false.
        bool tabsUnderTheError = false;
        gui::Session s;
        s.dir = session.dir;
        TForm1 form(s);
        // Set once the form exists, since the handler refers to it, and before show(), which
        // starts the set-up.
        fake.onError = [&](const QString&) { tabsUnderTheError = form.PageControl1->isVisible(); };
        form.show();
        QCoreApplication::processEvents();
        // Asks whether the tabs would show with their form, because in the round without a
        // catalogue the form itself is hidden by now.
        EXPECT_TRUE(form.PageControl1->isVisibleTo(&form));
        EXPECT_EQ(form.PageControl1->geometry(), form.rect());
        // Without its catalogue the window has nothing to offer: the run ends.
        EXPECT_EQ(form.isVisible(), catalogue);
        EXPECT_EQ(fake.errors.size(), catalogue ? 0u : 1u);
        EXPECT_EQ(tabsUnderTheError, !catalogue);
        EXPECT_EQ(form.findChildren<ui::Panel*>().size(), catalogue ? 4 : 0);
    }
}

TEST_F(SelectionWindow, EmptyCatalogueShowsEmptyTabsAndAsksTheName)
{
    // Writes the files with no records in them. That is not the same as no files: an empty
    // catalogue brings a message and the set-up goes on, a missing one is an error that stops it.
    writeRecords({});
    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    form.FormActivate();
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(form.PageControl1->pageCount(), 2);
    EXPECT_TRUE(form.findChildren<ui::Panel*>().empty());
    EXPECT_EQ(inputsAsked(), 1);
    EXPECT_EQ(session.state.StudentName, "Иванов");
    // The student is told why the tabs are empty, before the name.
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[0].kind, Kind::Message);
    EXPECT_EQ(dialogs.calls[0].text, QStringLiteral("В файле TriggersInf.dat нет ни одного упражнения"));
}

TEST_F(SelectionWindow, MissingFileStopsTheSetUpThroughTheErrorHandler)
{
    struct Case {
        const char* missing;
        bool writeCatalogue;
    };
    const Case cases[] = {{"TriggersInf.dat", false}, {"sm_e.bmp", true}, {"Star.bmp", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        ui::testing::RecordingDialogs fake;
        fake.queueInput(QStringLiteral("Иванов"));
        // A directory per case, so that the file left out is the only glyph or catalogue missing
        // and the fixture's own set stays whole.
        QTemporaryDir other;
        gui::Session s;
        s.dir = std::filesystem::path(other.path().toStdString());
        // Copies each glyph but the missing one; when the catalogue is the missing file, all four
        // are copied.
        for (const char* glyph : {"Star.bmp", "sm_r.bmp", "sm_s.bmp", "sm_e.bmp"})
            if (std::string(glyph) != c.missing) std::filesystem::copy_file(session.dir / glyph, s.dir / glyph);
        // The reference files are not written in any case. The single error must still name the
        // glyph or the catalogue, so those have to be read before the reference files.
        if (c.writeCatalogue) trig::writeCatalogue(s.dir / kCatalogueFile, mixedCatalogue(4));

        TForm1 form(s);
        form.FormActivate();
        ASSERT_EQ(fake.errors.size(), 1u);
        EXPECT_TRUE(fake.errors[0].contains(QString::fromLatin1(c.missing))) << fake.errors[0].toStdString();
        EXPECT_EQ(fake.calls.size(), 1u);  // the error only: no name asked
        EXPECT_TRUE(form.findChildren<ui::Panel*>().empty());
        EXPECT_TRUE(s.state.StudentName.empty());
        // The set-up counts as run even though it failed, so the second call adds neither an error
        // nor a question.
        form.FormActivate();  // not retried
        EXPECT_EQ(fake.calls.size(), 1u);
    }
}

TEST_F(SelectionWindow, DamagedExercisesGetNoTileAndAreToldOnce)
{
    // Record 1 has no synthesised inputs and a base E, R, X (five inputs
    // once expanded); record 3 leaves its first base slot blank; record 4's
    // base trigger has no reference matrix.
    std::array<std::uint8_t, kInfSize> bytes{};
    const std::uint8_t head[] = {0x02, 0x20, 0x20, 0x02, 0x20, 0x20, 0x02, 0x20, 0x20,
                                 0x02, 0x45, 0x20, 0x02, 0x52, 0x20, 0x02, 0x58, 0x20};
    // Fills only the beginning of the record; the rest stays zero from the initialiser.
    std::copy(std::begin(head), std::end(head), bytes.begin());
    TTriggerInf blankFirst = asyncRecord();
    blankFirst.BaseInputs = group("  ", "R ", "  ");
    // Nothing is wrong with this record itself. It is the only one with base D, so that erasing
    // the D matrix below hits it alone.
    TTriggerInf noMatrix = asyncRecord();
    noMatrix.BaseInputs = group("D ");
    std::vector<TTriggerInf> records = {asyncRecord(), decodeInf(bytes), asyncRecord(), blankFirst, noMatrix,
                                        asyncRecord()};
    writeRecords(records);
    // writeRecords() has just written a matrix for each record, so the one for D is taken out by
    // reading the file, dropping the entry and writing the rest back.
    std::vector<TTriggerBaseMP> mp = trig::readBaseMPFile(session.dir / kBaseMPFile);
    std::erase_if(mp, [](const TTriggerBaseMP& m) { return m.Inputs == group("D "); });
    trig::writeBaseMPFile(session.dir / kBaseMPFile, mp);

    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    form.FormActivate();
    form.show();
    QCoreApplication::processEvents();  // tiles painted

    ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors[0].toStdString();
    // Records 0, 2 and 5 remain. Record 5 becomes the third tile, in column 2, at x 2 * 111 + 10 =
    // 232.
    EXPECT_EQ(form.findChildren<ui::Panel*>().size(), 3);
    for (int n : {1, 3, 4}) {
        // The lists keep a null at the number of a skipped record, so an index stays a catalogue
        // number; code that walks them has to check for null.
        EXPECT_EQ(form.TriggerPanels[n], nullptr) << n;
        EXPECT_EQ(form.findChild<ui::PaintBox*>(QStringLiteral("p%1").arg(n)), nullptr) << n;
    }
    // The remaining tiles close up in catalogue order.
    EXPECT_EQ(form.TriggerPanels[5]->geometry(), QRect(2 * 111 + 10, 20, 97, 29));
    ASSERT_EQ(dialogs.calls.size(), 2u);
    // One message sums up all three: 2 damaged records plus 1 without a matrix. It comes before
    // the question for the name, and the set-up goes on.
    EXPECT_EQ(dialogs.calls[0].kind, Kind::Message);
    EXPECT_EQ(dialogs.calls[0].text, QStringLiteral("Файлы данных повреждены. Не показано упражнений: 3"
                                                    "\rповреждённых записей в файле TriggersInf.dat: 2"
                                                    "\rбез матрицы переходов в файле TriggerBaseMP.dat: 1"));
    EXPECT_EQ(dialogs.calls[1].kind, Kind::Input);
    EXPECT_EQ(session.state.StudentName, "Иванов");
}

TEST_F(SelectionWindow, MissingReferenceFileStopsTheSetUp)
{
    writeRecords(mixedCatalogue(3));
    // A single matrix lacking from this file costs one tile; the whole file lacking stops the
    // set-up before any tile is made or the name is asked.
    std::filesystem::remove(session.dir / kBaseMPFile);
    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    form.FormActivate();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("TriggerBaseMP.dat")));
    EXPECT_TRUE(form.findChildren<ui::Panel*>().empty());
    EXPECT_TRUE(session.state.StudentName.empty());
}

TEST_F(SelectionWindow, TabsScrollWhenTheTilesDoNotFit)
{
    writeRecords(mixedCatalogue(300));  // 200 asynchronous tiles: 29 rows
    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    form.FormActivate();
    form.show();
    QCoreApplication::processEvents();

    QScrollArea* area = form.TileAreas[0];
    ASSERT_TRUE(form.TabSheet1->isAncestorOf(area));
    // 99 synchronous records come before number 298, so its index on the tab is 199 = 28 * 7 + 3:
    // column 3 of row 28, at x 343 and y 1084.
    const ui::Panel* last = form.TriggerPanels[298];  // the 200th asynchronous tile
    EXPECT_EQ(last->geometry(), QRect(3 * 111 + 10, 28 * 38 + 20, 97, 29));
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the + 1.
    EXPECT_GE(form.TileSurfaces[0]->height(), last->geometry().bottom() + 1);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    // The bar's range is exactly the part of the surface that does not fit, so the last row can be
    // reached and there is no scrolling past the end.
    EXPECT_EQ(area->verticalScrollBar()->maximum(), form.TileSurfaces[0]->height() - area->viewport()->height());
    EXPECT_LE(area->viewport()->width(), form.TabSheet1->width());
}

TEST_F(SelectionWindow, OnlyRecordNumbersUpTo500GetTiles)
{
    // Numbers run from 0 to 502. Those up to and including 500 get tiles, which makes 501; records
    // 501 and 502 are left out without an error.
    writeRecords(mixedCatalogue(503));
    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    form.FormActivate();
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(form.findChildren<ui::Panel*>().size(), 501);
    EXPECT_NE(form.findChild<ui::PaintBox*>(QStringLiteral("p500")), nullptr);
    EXPECT_EQ(form.findChild<ui::PaintBox*>(QStringLiteral("p501")), nullptr);
}

TEST_F(SelectionWindow, SmallCatalogueDoesNotScroll)
{
    // Two rows on either tab, the lower one ending at 58 + 29 = 87 pixels, far less than the
    // form's height of 439.
    writeRecords(mixedCatalogue(20));
    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    form.FormActivate();
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.TileAreas[0]->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(form.TileAreas[1]->verticalScrollBar()->maximum(), 0);
}

TEST_F(SelectionWindow, PaintDrawsTheNamePlanWithTheGlyphs)
{
    // Has a star in the second synthesised input and marks 1 and 2 on the base inputs, so the plan
    // holds both kinds of glyph on both sides of the slash.
    TTriggerInf r;
    r.SynthInputs = group("D ", "T*");
    r.BaseInputs = group("R ", "S ");
    r.BaseMarks = {1, 2, 0};
    writeRecords({r});
    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    form.FormActivate();
    ASSERT_TRUE(dialogs.errors.empty());
    ui::PaintBox* box = form.TriggerBoxes[0];
    // Renders the box into an image without the form being shown.
    const QImage image = box->grab().toImage();

    // Must be the font the tile paints with: the plan places the glyphs by text widths, and
    // another font or size would move them off the points checked below.
    const QFontMetrics fm(ui::font(QStringLiteral("Times New Roman"), 24));
    const auto plan = tileNamePlan(
        r, [&](std::string_view s) { return fm.horizontalAdvance(QString::fromUtf8(s.data(), s.size())); },
        box->width());
    int stars = 0;
    int marks = 0;
    for (const NameDrawOp& op : plan) {
        // Letters differ with the fonts installed, so only glyphs are compared pixel by pixel;
        // text is checked by the count of dark pixels at the end.
        if (op.kind == NameDrawOp::Kind::Text) continue;
        const QColor colour = op.kind == NameDrawOp::Kind::Star ? kStarColour : kMarkColours[op.mark - 1];
        // The sizes SetUp() gave the files; change them together.
        const int size = op.kind == NameDrawOp::Kind::Star ? 4 : 5;
        (op.kind == NameDrawOp::Kind::Star ? stars : marks)++;
        // Whole glyph visible: the slash's opaque box did not hide the star.
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx)
                ASSERT_EQ(image.pixelColor(op.x + dx, op.y + dy), colour)
                    << "glyph at " << op.x << "," << op.y << " pixel " << dx << "," << dy;
    }
    EXPECT_EQ(stars, 2);  // T's star, drawn again after the slash
    EXPECT_EQ(marks, 2);
    // Text is opaque on the button face, and some of it is dark ink.
    EXPECT_EQ(image.pixelColor(1, 1), ui::kButtonFace);
    // Glyphs do not count as ink: the darkest colour used for one, the green of mark 1, has a
    // lightness of 80, just outside the limit.
    int ink = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 2; y < 26; ++y)
            if (image.pixelColor(x, y).lightness() < 80) ++ink;
    EXPECT_GT(ink, 50);
}

TEST_F(SelectionWindow, ClosingTheHiddenMainWindowEndsTheProgram)
{
    writeRecords(mixedCatalogue(3));
    dialogs.queueInput(QStringLiteral("Иванов"));
    TForm1 form(session);
    form.FormActivate();
    form.show();
    QTest::mouseClick(form.TriggerBoxes[1], Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_FALSE(form.isVisible());

    // Runs only once the loop below has started, so the close happens inside it and has a loop to
    // end.
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    // Only a loop that is never told to quit reaches this.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    // 0 is the result of a normal quit; the five-second timer would make it 1.
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

}  // namespace
