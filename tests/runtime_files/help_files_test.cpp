// SPDX-License-Identifier: GPL-3.0-or-later
// The six help texts the build writes into the working directory.
#include "data/records.h"
#include "help/rtf.h"
#include "words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace {

const std::filesystem::path WorkDir = TRAINER_WORKDIR;
const std::filesystem::path SourceDir = std::filesystem::path(TRAINER_SOURCE_DIR) / "runtime" / "help";

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Topic {
    const char* name;
    std::vector<const char*> phrases;  // the check's own messages, and key notions
};

// Topics 1..6 of the help window, with what a student must find in each.
const std::vector<Topic> Topics = {
    {"HelpPTP",
     {"Введите ПТП базового триггера до конца", "Ошибка: 3-я строка", "Абсолютно верно!", "Backspace", "Enter",
      "F1", "Q(t+1)", "JK-триггер"}},
    {"HelpMP",
     {"Ошибка:\n2-й столбец\n3-я строка", "Слишком длинный циферный индекс", "Каждой переменной нужна индексация",
      "Нельзя писать нулевой индекс", "Возможно Вам следует вынести за скобки общий множитель",
      "Ошибка.\nВ строках 1 и 3 одинаковые переменные", "Ошибка в 2-й строке", "b1", "B1", "с чертой", "ИЛИ", "v",
      "JK-триггер"}},
    {"HelpCTP",
     {"Введите ПТП синтезируемого триггера до конца", "Заполните КТП", "Слишком длинный циферный индекс",
      "Каждой переменной нужна индексация", "Нельзя писать нулевой индекс", "одинаковые переменные", "F2", "x",
      "D-триггер из JK-триггера"}},
    {"HelpCrn", {"Ошибка", "кода Грея", "00, 01, 11, 10", "Доопределите переменные", "F2", "D-триггер из JK-триггера"}},
    {"HelpEdit", {"Введите 0 или 1", "x=", "b2=", "Enter", "«Добавить»", "«Оптимальный»", "записывается формулой 0"}},
    {"HelpFunction",
     {"Введённая функция не соответствует карте Карно", "Этот вариант кодировки входов не оптимален",
      "Это - оптимальный вариант кодировки входов", "q", "Q", "J = d", "K = D", "в порядке входов", "25",
      "0 — константа ноль", "Функция 0 не бывает оптимальной"}},
};

}  // namespace

TEST(HelpFiles, AreRtfInCodePage1251WithBalancedGroups)
{
    for (const Topic& t : Topics) {
        SCOPED_TRACE(t.name);
        const std::string rtf = readFile(WorkDir / (std::string(t.name) + ".rtf"));
        ASSERT_FALSE(rtf.empty());
        EXPECT_TRUE(rtf.starts_with("{\\rtf1"));
        EXPECT_NE(rtf.find("\\ansicpg1251"), std::string::npos);
        EXPECT_NE(rtf.find("\\fcharset204 Times New Roman;"), std::string::npos);
        EXPECT_NE(rtf.find("{\\colortbl"), std::string::npos);

        int depth = 0, lowest = 1;
        std::size_t closedAt = std::string::npos;
        for (std::size_t i = 0; i < rtf.size(); ++i) {
            const auto c = static_cast<unsigned char>(rtf[i]);
            ASSERT_LT(c, 0x80) << "non-ASCII byte at " << i;
            if (c == '\\') {
                ++i;  // an escaped brace or backslash is text
                continue;
            }
            if (c == '{') ++depth;
            if (c == '}' && --depth == 0 && closedAt == std::string::npos) closedAt = i;
            if (i > 0) lowest = std::min(lowest, depth);
        }
        EXPECT_EQ(depth, 0);
        EXPECT_GE(lowest, 0);
        // The outer group closes only at the end (trailing line break aside).
        EXPECT_EQ(rtf.find_first_not_of("\r\n", closedAt + 1), std::string::npos);
    }
}

TEST(HelpFiles, DecodeToTheWordsOfTheirSource)
{
    for (const Topic& t : Topics) {
        SCOPED_TRACE(t.name);
        // Read back as the help window reads it.
        const std::string text = trig::rtf::parse(readFile(WorkDir / (std::string(t.name) + ".rtf"))).text();
        const std::string source = readFile(SourceDir / (std::string(t.name) + ".txt"));
        const auto sourceWords = rtftest::words(source);
        EXPECT_GT(sourceWords.size(), 200u) << "a real teaching text";
        EXPECT_EQ(rtftest::words(text), sourceWords);
        for (const char* phrase : t.phrases) EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
    }
}

// The worked examples of stages 1 and 2 say what the program checks against:
// the JK trigger's records in the reference files.
TEST(HelpFiles, JkExamplesAgreeWithTheReferenceFiles)
{
    const trig::TriggerKey jk{{"J ", "K ", "  "}, {0, 0, 0}};

    const auto ptp = trig::lookupPtp(WorkDir / "TriggerPTP.dat", jk);
    ASSERT_TRUE(ptp.has_value());
    // "3. 0, 1, 0: **0** ..." is row 3: J, K, Q(t) and the next state.
    const std::string table = readFile(SourceDir / "HelpPTP.txt");
    const std::regex row(R"((\d)\. ([01]), ([01]), ([01]): \*\*([01x])\*\*)");
    int rows = 0;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it, ++rows) {
        const std::smatch& m = *it;
        const int r = std::stoi(m[1]);
        SCOPED_TRACE(r);
        EXPECT_EQ(r, 4 * std::stoi(m[2]) + 2 * std::stoi(m[3]) + std::stoi(m[4]) + 1);
        EXPECT_EQ(ptp->NextState[r - 1].str(), m[5].str());
    }
    EXPECT_EQ(rows, 8);

    const auto mp = trig::lookupBaseMP(WorkDir / "TriggerBaseMP.dat", jk);
    ASSERT_TRUE(mp.has_value());
    // "- **0-1**: J = 1, K = b2;" is matrix row 2, entries of inputs 1 and 2.
    const std::string matrix = readFile(SourceDir / "HelpMP.txt");
    const std::regex entry(R"(\*\*([01])-([01])\*\*: J = (\w+), K = (\w+))");
    int entries = 0;
    for (auto it = std::sregex_iterator(matrix.begin(), matrix.end(), entry); it != std::sregex_iterator(); ++it, ++entries) {
        const std::smatch& m = *it;
        const int t = 2 * std::stoi(m[1]) + std::stoi(m[2]);  // 0-based transition row
        SCOPED_TRACE(t + 1);
        EXPECT_EQ(mp->Matrix[t].str(), m[3].str());
        EXPECT_EQ(mp->Matrix[4 + t].str(), m[4].str());
    }
    EXPECT_EQ(entries, 4);
}
