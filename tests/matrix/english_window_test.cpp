// SPDX-License-Identifier: GPL-3.0-or-later
// The first three stages walked in the workbook, in Russian and in English,
// with the same mistakes: what the student is told and a screen reader
// says, and the result file the run leaves.
#include <QAccessible>
#include <QAccessibleEvent>
#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/i18n/cyrillic.h"
#include "tests/workbook/stages_fixture.h"
#include "translations/language.h"
#include "ui/accessibility.h"

namespace fs = std::filesystem;

namespace {

// What one walk met.
struct Seen {
    std::vector<QString> messages;  // every message box, in order
    QString matrixFault;            // the matrix's name on its faulty cell
    QString tableFault;             // the coded table's name on its faulty cell
    std::vector<QString> glance;    // heard while F2 is held in the coded table
    QString matrixRows;             // the matrix as read row by row
    QString matrixTab;              // the matrix tab's caption
    std::string fileName;
    std::map<std::string, std::string> fields;  // of the result file: key -> JSON value
};

// The result file's fields, one a line as the writer puts them.
std::map<std::string, std::string> fieldsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::map<std::string, std::string> fields;
    const std::regex field(R"re(^  "([a-z_]+)": (.*?),?$)re");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, m, field)) fields[m[1]] = m[2];
    return fields;
}

using testing_texts::hasCyrillic;

class EnglishWalk : public Stages {
protected:
    void TearDown() override
    {
        ui::testing::setReaderRecorder(nullptr);
        form.reset();
        i18n::installLanguage("ru", QCoreApplication::instance());
    }

    static QString nameOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

    // JK / RS in `language`: a row of the full table left empty, a matrix
    // entry without its index, a wrong next state in the coded table, each
    // put right but the last; then the student leaves by "Выход".
    Seen walk(const char* language)
    {
        form.reset();
        session = gui::Session{};
        dialogs.messages.clear();
        EXPECT_TRUE(i18n::installLanguage(language, QCoreApplication::instance()));
        const fs::path results = dir / (std::string("Results-") + language);
        // A configured folder is the administrator's to make.
        fs::create_directories(results);
        session.results = results.string();
        session.state.StudentName = "Ivanov Ivan";
        TForm2& f = open("JK / RS");
        trig::ExerciseState& s = session.state;
        Seen seen;

        const std::vector<std::string> ptp = solver::ptpEntries(s);
        std::vector<std::string> typed = ptp;
        typed[2].clear();
        type(f.dgPTP, solver::keys(typed));
        f.BitBtn1Click();
        s.PTPAnswers[2] = ptp[2];
        f.BitBtn1Click();

        const std::vector<std::string> mp = solver::mpEntries(s);
        typed = mp;
        typed[0] = "b";
        type(f.dgMP, solver::keys(typed));
        f.BitBtn2Click();
        seen.matrixFault = nameOf(f.dgMP);
        s.MPAnswers[0] = mp[0];
        f.BitBtn2Click();
        seen.matrixRows = ui::gridRowsText(*f.dgMP);
        seen.matrixTab = f.TabSheets[1]->caption();

        solver::CodedTable table = solver::codedTable(s);
        table.next[1] = table.next[1] == "0" ? "1" : "0";
        type(f.dgCTP, solver::keys(solver::ctpEntries(table)));
        f.BitBtn3Click();
        seen.tableFault = nameOf(f.dgCTP);

        ui::testing::setReaderRecorder([&seen](QAccessibleEvent& event) {
            QAccessibleInterface* about = event.accessibleInterface();
            if (event.type() == QAccessible::ObjectShow && about && about->role() == QAccessible::Notification)
                seen.glance.push_back(about->text(QAccessible::Name));
        });
        f.dgCTP->setFocus();
        QTest::keyPress(f.dgCTP, Qt::Key_F2);
        ui::testing::setReaderRecorder(nullptr);
        QTest::keyRelease(f.window(), Qt::Key_F2);
        QCoreApplication::sendPostedEvents();

        seen.messages = dialogs.messages;
        f.BitBtn7Click();
        form.reset();
        for (const fs::directory_entry& e : fs::directory_iterator(results)) {
            EXPECT_TRUE(seen.fileName.empty()) << "a second file " << e.path();
            seen.fileName = e.path().filename().string();
            seen.fields = fieldsOf(e.path());
        }
        return seen;
    }
};

TEST_F(EnglishWalk, TheSameMistakesToldInEitherLanguage)
{
    const Seen ru = walk("ru");
    const Seen en = walk("en");

    const QString pad20(20, QLatin1Char(' '));
    const QString pad28(28, QLatin1Char(' '));
    EXPECT_EQ(ru.messages, (std::vector<QString>{
                               q("Введите ПТП базового триггера до конца\r") + pad20 + q("Ошибка: 3-я строка"),
                               q("Абсолютно верно!"),
                               q("Ошибка: \r1-й столбец\r1-я строка"),
                               q("Каждой переменной нужна индексация"),
                               q("Абсолютно верно"),
                               q("Ошибка"),
                           }));
    EXPECT_EQ(en.messages, (std::vector<QString>{
                               q("Fill in Q(t+1) of the base flip-flop's characteristic table\r") + pad28 + q("Mistake: row 3"),
                               q("Absolutely right!"),
                               q("Mistake: row 1, column 1"),
                               q("Every b needs its index: b1, b2, …"),
                               q("Absolutely right!"),
                               q("Mistake"),
                           }));

    // The faulty cells as a screen reader names them, and the glance back.
    EXPECT_EQ(ru.matrixFault, q("Матрица переходов, 0-0, R: b"));
    EXPECT_EQ(en.matrixFault, q("Excitation table, 0-0, R: b"));
    EXPECT_EQ(ru.tableFault, q("Кодированная таблица переходов, 0 0 1, Q(t+1): 0"));
    EXPECT_EQ(en.tableFault, q("Conversion table, 0 0 1, Q(t+1): 0"));
    EXPECT_EQ(en.matrixRows, ru.matrixRows);
    // The glance is told by the matrix tab's caption.
    EXPECT_EQ(ru.glance, std::vector<QString>{q("Матрица переходов: ") + ru.matrixRows});
    EXPECT_EQ(en.glance, std::vector<QString>{en.matrixTab + q(": ") + en.matrixRows});

    // The result files: language-free data, the same but for the times.
    const std::regex name(R"(\d{8}T\d{6}Z-[0-9a-f]{16}\.json)");
    EXPECT_TRUE(std::regex_match(ru.fileName, name)) << ru.fileName;
    EXPECT_TRUE(std::regex_match(en.fileName, name)) << en.fileName;
    ASSERT_EQ(en.fields.size(), 15u);
    std::map<std::string, std::string> enData = en.fields, ruData = ru.fields;
    for (const char* time : {"started", "ended", "stage_seconds"}) {
        EXPECT_EQ(enData.erase(time), 1u) << time;
        ruData.erase(time);
    }
    EXPECT_EQ(enData, ruData);
    for (const auto& [key, value] : en.fields) EXPECT_FALSE(hasCyrillic(value)) << key << ": " << value;
    EXPECT_EQ(en.fields.at("exercise"), "\"JK/RS\"");
    EXPECT_EQ(en.fields.at("student"), "\"Ivanov Ivan\"");
    EXPECT_EQ(en.fields.at("mistakes"), "[1, 1, 1, 0]");
    EXPECT_EQ(en.fields.at("stage"), "3");
    EXPECT_EQ(en.fields.at("finished"), "false");
}

}  // namespace
