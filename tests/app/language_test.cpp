// SPDX-License-Identifier: GPL-3.0-or-later
// The selection window, the name dialog and the data files' messages in
// each interface language, on a copy of the generated working directory.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "app/selection.h"
#include "app/vyibor.h"
#include "core/exercise_name.h"
#include "workbook/analiz.h"
#include "core/codepage.h"
#include "core/records.h"
#include "core/setup.h"
#include "help/help_topics.h"
#include "help/help_window.h"
#include "session/session.h"
#include "tests/core/temp_dir.h"
#include "tests/i18n/cyrillic.h"
#include "translations/language.h"
#include "ui/controls.h"
#include "ui/pagecontrol.h"
#include "ui/testing/recording_dialogs.h"

namespace fs = std::filesystem;
using Kind = ui::testing::RecordingDialogs::Kind;

namespace {

using testing_texts::hasCyrillic;

// Drives the real windows and the data readers in English and Russian and compares the texts they
// produce. Each test works on a temporary copy of the working directory, so it may damage or
// rewrite the data files freely. The usual order is to install the language, queue the answers in
// RecordingDialogs, build a new session and its forms, and call FormActivate, which reads the data
// and asks for the name. The recorded calls, window titles and accessible names are then checked.
class Languages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::testing::application();
        // Copies the regular files of the top level; subdirectories are left out.
        for (const auto& entry : fs::directory_iterator(TRAINER_WORKDIR))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename().string());
        session.dir = dir.path();
    }
    // The language is installed on the application, which outlives the fixture. Going back to
    // Russian keeps a later test from depending on the language the previous one ended with.
    void TearDown() override { i18n::installLanguage("ru", &ui::testing::application()); }

    static void use(const std::string& code)
    {
        // A failed ASSERT returns from this function and not from the calling test, which goes on
        // with the failure recorded; the code streamed after it tells which language could not be
        // installed.
        ASSERT_TRUE(i18n::installLanguage(code, &ui::testing::application())) << code;
    }

    TempDir dir;
    gui::Session session;
};

// The strings are UTF-8 and go through QString::fromUtf8 before they are compared; tabs holds the
// caption of the unclocked page first, then the clocked one.
struct WindowTexts {
    const char* code;
    const char* title;
    const char* tabs[2];
    const char* caption;  // of the name dialog
    const char* prompt;
    const char* tooLong;
};

const WindowTexts kWindowTexts[] = {
    {"en", "Choose an exercise", {"Unclocked (latches)", "Clocked"}, "Your name", "Enter your full name",
     "The full name must not be longer than 30 characters"},
    {"ru", "Выбор триггера", {"Асинхронные", "Синхронные"}, "Ввод данных", "Введите фамилию, имя, отчество",
     "ФИО не должно превышать 30 символов"},
};

// Takes the window through one refused and one accepted name in each language, so the title, the
// tabs, the prompt and the refusal are all seen in one run.
TEST_F(Languages, SelectionWindowAndNameDialog)
{
    for (const WindowTexts& t : kWindowTexts) {
        SCOPED_TRACE(t.code);
        use(t.code);
        const bool english = std::string(t.code) == "en";
        ui::testing::RecordingDialogs dialogs;
        // One character over the limit of 30, so the first answer is refused and the second must
        // be asked for.
        dialogs.queueInput(QString(31, 'a'));
        dialogs.queueInput(QStringLiteral("Ivanov Ivan"));
        // A new session for each language, since the accepted name is stored in its state; only
        // the directory is taken over from the fixture.
        gui::Session s;
        s.dir = session.dir;
        TForm1 form(s);
        form.FormActivate();

        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(t.title));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&form)->text(QAccessible::Name), QString::fromUtf8(t.title));
        ASSERT_EQ(form.PageControl1->pageCount(), 2);
        const ui::TabSheet* tabs[] = {form.TabSheet1, form.TabSheet2};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(tabs[i]->caption(), QString::fromUtf8(t.tabs[i]));
            // queryAccessibleInterface takes a pointer to a non-const object, hence the cast; the
            // sheet is only read.
            QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(const_cast<ui::TabSheet*>(tabs[i]));
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(tab->text(QAccessible::Name), QString::fromUtf8(t.tabs[i]));
            // Both tabs fit the strip of the window's fixed width.
            const QRect r = form.PageControl1->tabRect(i);
            // The tab must be at least as wide as its caption in the control's own font, and its
            // right edge must lie within the control; a longer translation would break one or the
            // other.
            EXPECT_GE(r.width(), QFontMetrics(form.PageControl1->font()).horizontalAdvance(tabs[i]->caption()));
            EXPECT_LE(r.right(), form.PageControl1->width());
        }

        // The streamed text is evaluated only when the assertion fails, so front() is not called
        // on an empty list.
        ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors.front().toStdString();
        std::vector<Kind> kinds;
        for (const auto& call : dialogs.calls) {
            kinds.push_back(call.kind);
            if (call.kind == Kind::Input) {
                EXPECT_EQ(call.text, QString::fromUtf8(t.caption));
                EXPECT_EQ(call.prompt, QString::fromUtf8(t.prompt));
            } else {
                EXPECT_EQ(call.text, QString::fromUtf8(t.tooLong));
            }
            // Works in both directions: an English text must have no Cyrillic letter, and a
            // Russian one must have some, so a text left untranslated is caught in either
            // language.
            EXPECT_EQ(hasCyrillic(call.text + call.prompt), !english);
        }
        // The order matters as well as the count: asked, told that the name is too long, asked
        // again, and nothing after the accepted answer.
        EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Input, Kind::Message, Kind::Input}));
        EXPECT_EQ(s.state.StudentName, "Ivanov Ivan");

        // The tiles are named by their exercises' letters in either language.
        int tiles = 0;
        for (ui::PaintBox* box : form.TriggerBoxes) {
            // An entry is null where a record has no tile.
            if (!box) continue;
            ++tiles;
            const QString name = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty());
            EXPECT_FALSE(hasCyrillic(name)) << name.toStdString();
        }
        // Without this the loop above would pass with no box at all.
        EXPECT_GT(tiles, 0);
    }
}

// The workbook names the exercise chosen on its tile in its title, which a
// screen reader reads as the window's name: the workbook's own caption, a
// dash, the tile's letters and marks with the groups spaced apart.
TEST_F(Languages, WorkbookNamesTheExerciseChosen)
{
    // Read separately from the form, because a record's index here is also the index of its box in
    // TriggerBoxes.
    const std::vector<trig::TTriggerInf> catalogue = trig::readCatalogue(session.dir / trig::kCatalogueFile);
    struct Case {
        const char* code;
        const char* exercise;  // as the answer key takes it
        const char* named;     // after the caption and its dash
        const char* russian;   // the whole title in Russian, or nothing
    };
    const Case cases[] = {
        {"ru", "JK/RS", "JK / RS", "Таблицы — JK / RS"},
        {"ru", "R/T", "R / T", "Таблицы — R / T"},
        {"ru", "C*D*/D", "C*D* / D", "Таблицы — C*D* / D"},
        {"en", "JK/RS", "JK / RS", nullptr},
        {"en", "CD/CRS", "CD / CRS", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.exercise);
        use(c.code);
        // The exercise is looked up by its name and not by a fixed number, so the cases still hold
        // if the catalogue is reordered.
        const auto record = std::find_if(catalogue.begin(), catalogue.end(),
                                         [&](const trig::TTriggerInf& r) { return trig::namesExercise(c.exercise, r); });
        ASSERT_NE(record, catalogue.end());
        ui::testing::RecordingDialogs dialogs;
        dialogs.queueInput(QStringLiteral("Ivanov Ivan"));
        gui::Session s;
        s.dir = session.dir;
        TForm1 form(s);
        TForm2 workbook(s);
        // The windows find one another through the session, so both pointers are set before the
        // click that has to bring up the workbook.
        s.Form1 = &form;
        s.Form2 = &workbook;
        // Taken before an exercise is chosen, while the title is still the bare caption; the
        // expected title is built from it further down.
        const QString caption = workbook.windowTitle();
        EXPECT_EQ(hasCyrillic(caption), std::string(c.code) == "ru");
        form.FormActivate();
        form.show();
        ui::PaintBox* tile = form.TriggerBoxes[static_cast<std::size_t>(record - catalogue.begin())];
        ASSERT_NE(tile, nullptr);
        // A real click at a point inside the tile, so the path from the mouse event through the
        // choice to the opened workbook is covered.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(workbook.isVisible());
        const QString title = caption + QStringLiteral(" — ") + QString::fromUtf8(c.named);
        EXPECT_EQ(workbook.windowTitle().toStdString(), title.toStdString());
        // The title above is put together from the window's own caption, which would hide a wrong
        // caption; the Russian cases therefore also compare the whole title with a literal.
        if (c.russian) {
            EXPECT_EQ(workbook.windowTitle().toStdString(), c.russian);
        }
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&workbook)->text(QAccessible::Name), title);
        workbook.hide();
    }
}

// F1 in the selection window, on a tile or its tab, opens the method's
// topic in the interface's language; no message box comes up.
TEST_F(Languages, F1InTheSelectionWindowOpensTheMethod)
{
    const struct {
        const char* code;
        const char* heading;
    } cases[] = {{"ru", "Метод синтеза триггеров"}, {"en", "The method"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        use(c.code);
        ui::testing::RecordingDialogs dialogs;
        dialogs.queueInput(QStringLiteral("Ivanov Ivan"));
        gui::Session s;
        s.dir = session.dir;
        TForm1 form(s);
        TForm3 help(s.state, TRAINER_WORKDIR);
        s.Form1 = &form;
        s.Form3 = &help;
        form.FormActivate();
        form.show();
        // Takes the first box that exists, as leading entries may be null; the search relies on
        // the catalogue giving at least one tile.
        ui::PaintBox* tile = *std::find_if(form.TriggerBoxes.begin(), form.TriggerBoxes.end(),
                                           [](ui::PaintBox* b) { return b != nullptr; });
        // The casts give both list elements one type, which the braced list in a range-for needs.
        for (QWidget* at : {static_cast<QWidget*>(tile), static_cast<QWidget*>(form.PageControl1)}) {
            // The window is hidden and the topic cleared before each key press, so the second
            // widget cannot pass on what the first one left.
            help.hide();
            s.state.HelpTopic = 0;
            QTest::keyClick(at, Qt::Key_F1);
            EXPECT_EQ(s.state.HelpTopic, trig::kMethodTopic);
            ASSERT_TRUE(help.isVisible());
            // Called directly, so that the text is filled in for the current topic before it is
            // read.
            help.FormActivate();
            EXPECT_TRUE(help.RichEdit1->toPlainText().startsWith(QString::fromUtf8(c.heading)))
                << help.RichEdit1->toPlainText().left(60).toStdString();
        }
        EXPECT_TRUE(dialogs.errors.empty());
        // The question for the name is recorded among the calls too, so only those of kind Message
        // are counted.
        EXPECT_EQ(std::count_if(dialogs.calls.begin(), dialogs.calls.end(),
                                [](const auto& call) { return call.kind == Kind::Message; }),
                  0);
    }
}

// The catalogue of the working directory with a damaged record, one whose
// base trigger has no matrix, and a cut-off record after them.
void damageCatalogue(const fs::path& dir)
{
    std::vector<trig::TTriggerInf> records = trig::readCatalogue(dir / trig::kCatalogueFile);
    ASSERT_FALSE(records.empty());
    trig::TTriggerInf noInputs = records.front();
    noInputs.SynthInputs = {};
    trig::TTriggerInf noMatrix = records.front();
    // No matrix in TriggerBaseMP.dat belongs to the input Q. The record itself is well formed, so
    // it is counted under the missing matrix and not among the damaged records.
    noMatrix.BaseInputs = {trig::InputName("Q "), trig::InputName("  "), trig::InputName("  ")};
    noMatrix.BaseMarks = {};
    // Both are added at the end, so the records already there keep their numbers.
    records.push_back(noInputs);
    records.push_back(noMatrix);
    trig::writeCatalogue(dir / trig::kCatalogueFile, records);
    // Must come after writeCatalogue, which writes whole records. The three bytes appended are too
    // few for a record and stand for a file that broke off in the middle of one.
    std::ofstream(dir / trig::kCatalogueFile, std::ios::binary | std::ios::app) << "cut";
}

TEST_F(Languages, DamagedDataAreToldWithTheirNumbers)
{
    // Done once before the loop: both languages read the same damaged file and must tell the same
    // numbers. The 3 exercises not shown are one damaged record, one cut-off record and one
    // without a matrix.
    damageCatalogue(dir.path());
    const std::pair<const char*, const char*> cases[] = {
        {"en", "The data files are damaged. Exercises not shown: 3\r"
               "damaged records in the file TriggersInf.dat: 1\r"
               "the file TriggersInf.dat is cut short: its last record is incomplete\r"
               "without an excitation table in the file TriggerBaseMP.dat: 1"},
        {"ru", "Файлы данных повреждены. Не показано упражнений: 3\r"
               "повреждённых записей в файле TriggersInf.dat: 1\r"
               "файл TriggersInf.dat обрезан: последняя запись неполна\r"
               "без матрицы переходов в файле TriggerBaseMP.dat: 1"},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        use(code);
        ui::testing::RecordingDialogs dialogs;
        dialogs.queueInput(QStringLiteral("Ivanov"));
        gui::Session s;
        s.dir = session.dir;
        TForm1 form(s);
        form.FormActivate();
        ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors.front().toStdString();
        // The faults are gathered in a single box, and the short name adds none of its own.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].toStdString(), expected);
    }
}

TEST_F(Languages, MissingAndDamagedFilesStopTheStart)
{
    struct Case {
        const char* file;
        const char* content;  // nullptr: the file is removed
        const char* english;
    };
    const Case cases[] = {
        {trig::kCatalogueFile, nullptr, "File \"TriggersInf.dat\": file not found\rThe program will close."},
        {"Star.bmp", "not a picture", "File \"Star.bmp\": the file is damaged: it is not a BMP picture\r"
                                      "The program will close."},
        {"sm_e.bmp", "", "File \"sm_e.bmp\": the file is empty\rThe program will close."},
    };
    use("en");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new copy for each case, so a file damaged in one is sound again in the next and the
        // error can only be about the file named.
        TempDir work;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            fs::copy_file(entry.path(), work / entry.path().filename().string());
        // The old content is truncated first, so the file then holds exactly the case's text.
        if (c.content) std::ofstream(work / c.file, std::ios::binary | std::ios::trunc) << c.content;
        else fs::remove(work / c.file);
        ui::testing::RecordingDialogs dialogs;
        gui::Session s;
        s.dir = work.path();
        TForm1 form(s);
        form.FormActivate();
        ASSERT_EQ(dialogs.errors.size(), 1u);
        EXPECT_EQ(dialogs.errors[0].toStdString(), c.english);
        // The error box is the only call, so the start stops before the name. This is also why no
        // input is queued here.
        EXPECT_EQ(dialogs.calls.size(), 1u) << "no name is asked for";
    }
}

// Messages of the data readers and the set-up, with their numbers, in
// each language.
TEST_F(Languages, DataMessagesWithTheirNumbers)
{
    // A gap in the synthesised inputs: J in slot 1, nothing in slot 2, K in slot 3. The base group
    // is sound, so the message can only be about input 2 of the target.
    trig::TTriggerInf missingSecond;
    missingSecond.SynthInputs = {trig::InputName("J "), trig::InputName("  "), trig::InputName("K ")};
    missingSecond.BaseInputs = {trig::InputName("D "), trig::InputName("  "), trig::InputName("  ")};
    // Both groups are replaced after the copy: the synthesised one is now without a gap, and the
    // fault moves to the digit in slot 2 of the base group.
    trig::TTriggerInf badLetter = missingSecond;
    badLetter.SynthInputs = {trig::InputName("J "), trig::InputName("K "), trig::InputName("  ")};
    badLetter.BaseInputs = {trig::InputName("D "), trig::InputName("1 "), trig::InputName("  ")};

    const auto refusal = [&](const trig::TTriggerInf& record) {
        std::vector<trig::TTriggerInf> records = trig::readCatalogue(dir / trig::kCatalogueFile);
        // Cut to four records first, so the one added has index 4, which is the number selected
        // and the number in the message. The helper runs several times on the same file, and this
        // keeps the index at 4 each time.
        records.resize(4);
        records.push_back(record);
        trig::writeCatalogue(dir / trig::kCatalogueFile, records);
        trig::ExerciseState state;
        state.SelectedTrigger = 4;
        try {
            trig::requireSoundExercise(state, dir.path());
        } catch (const trig::DamagedRecord& e) {
            return std::string(e.what());
        }
        // Reached only if nothing was thrown; the text matches no expected message, so the case
        // fails with a readable reason. The two helpers below do the same.
        return std::string("no refusal");
    };
    const auto encodingError = [](std::string_view text) {
        try {
            trig::utf8ToCp1251(text);
        } catch (const trig::EncodingError& e) {
            return std::string(e.what());
        }
        return std::string("converted");
    };
    const auto noRecord = [&] {
        try {
            // Record 900 lies past the end of the catalogue, so reading it must fail with the
            // number asked for.
            trig::readCatalogueRecord(dir / trig::kCatalogueFile, 900);
        } catch (const trig::FileError& e) {
            return std::string(e.what());
        }
        return std::string("read");
    };

    struct Case {
        // A function and not a finished string: it runs inside the loop below, after the language
        // is installed, so the message is made in that language.
        std::function<std::string()> message;
        const char* russian;
        const char* english;
    };
    // The position in the encoding message counts bytes from 1. The two Cyrillic letters take two
    // bytes each and the space one, so the character that does not fit starts at byte 6, though it
    // is the fourth character.
    const Case cases[] = {
        {[&] { return refusal(missingSecond); },
         "Упражнение номер 4 в файле TriggersInf.dat повреждено: пропущен вход 2 синтезируемого триггера.\r"
         "Программа будет закрыта.",
         "Exercise number 4 in the file TriggersInf.dat is damaged: input 2 of the target flip-flop is missing.\r"
         "The program will close."},
        {[&] { return refusal(badLetter); },
         "Упражнение номер 4 в файле TriggersInf.dat повреждено: недопустимая буква входа 2 базового триггера.\r"
         "Программа будет закрыта.",
         "Exercise number 4 in the file TriggersInf.dat is damaged: input 2 of the base flip-flop has a letter "
         "that is not allowed.\rThe program will close."},
        {[&] { return encodingError("Ли \xE6\x9D\x8E"); },
         "Символ \"\xE6\x9D\x8E\" (позиция 6) не может быть записан в кодировке CP1251",
         "The character \"\xE6\x9D\x8E\" (position 6) cannot be written in the encoding CP1251"},
        {noRecord, "Файл \"TriggersInf.dat\": нет записи номер 900",
         "File \"TriggersInf.dat\": there is no record number 900"},
        {[] { return trig::nameNotWritable("Ли \xE6\x9D\x8E"); },
         "В ФИО есть знак «\xE6\x9D\x8E», который нельзя записать в отчёт.\rВведите ФИО русскими или латинскими буквами",
         "The full name has the character \"\xE6\x9D\x8E\", which cannot be written to the report.\r"
         "Type your full name in Russian or Latin letters"},
    };
    for (const char* code : {"en", "ru"}) {
        use(code);
        const bool english = std::string(code) == "en";
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::string(code) + ", case " + std::to_string(i));
            EXPECT_EQ(cases[i].message(), english ? cases[i].english : cases[i].russian);
        }
    }
}

}  // namespace
