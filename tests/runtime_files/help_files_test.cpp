// SPDX-License-Identifier: GPL-3.0-or-later
// The seven help texts the build writes into the working directory.
#include "core/records.h"
#include "core/text.h"
#include "help/rtf.h"
#include "tests/i18n/cyrillic.h"
#include "tools/generators/helpgen/help_data.h"
#include "tools/generators/helpgen/help_markup.h"
#include "words.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <regex>
#include <sstream>
#include <vector>

namespace {

const std::filesystem::path WorkDir = TRAINER_WORKDIR;
const std::filesystem::path SourceDir = std::filesystem::path(TRAINER_SOURCE_DIR) / "runtime" / "help";

using testsupport::readFile;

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

// Every topic: the six stages', then the method's (its tables written from the
// data files, method_topic_test.cpp).
const char* const TopicNames[] = {"HelpPTP", "HelpMP", "HelpCTP", "HelpCrn", "HelpEdit", "HelpFunction", "HelpMethod"};

// A language's help: the Russian sources in runtime/help and their RTF in the
// working directory, every other language's in the folder named by its code.
struct Language {
    std::string code;
    std::filesystem::path source;
    std::filesystem::path built;
};

std::vector<Language> languages()
{
    std::vector<Language> out{{"ru", SourceDir, WorkDir}};
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir))
        if (entry.is_directory()) {
            const std::string code = entry.path().filename().string();
            out.push_back({code, entry.path(), WorkDir / code});
        }
    std::sort(out.begin() + 1, out.end(), [](const Language& a, const Language& b) { return a.code < b.code; });
    return out;
}

using testing_texts::hasCyrillic;

// The RTF the help window reads: code page 1251, ASCII only, one outer group
// that closes at the end.
void expectSoundRtf(const std::string& rtf)
{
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
    EXPECT_EQ(trig::rtf::fault(rtf), std::nullopt);
}

// What a translation keeps of a block: the values, entries and formulas of
// the examples and the names of keys, written alike in every language.
// These are the bold spans without a Cyrillic letter, and the other words
// with a digit in them, without punctuation and quotes at their ends (of a
// Russian word only its number).
std::multiset<std::string> notation(const trig::help::Block& b)
{
    static const std::vector<std::string> edges = {".", ",", ";", ":", "!", "?", "(", ")", "\"", "«", "»", "“", "”"};
    const auto trim = [](std::string w) {
        for (bool again = true; again;) {
            again = false;
            for (const std::string& e : edges) {
                if (w.size() >= e.size() && w.ends_with(e)) w.erase(w.size() - e.size()), again = true;
                if (w.size() >= e.size() && w.starts_with(e)) w.erase(0, e.size()), again = true;
            }
        }
        return w;
    };
    std::multiset<std::string> out;
    for (const trig::help::Span& s : b.spans) {
        if (s.bold) {
            if (!hasCyrillic(s.text)) out.insert("**" + s.text);
            continue;
        }
        std::istringstream words(s.text);
        for (std::string w; words >> w;) {
            w = trim(w);
            const std::size_t digit = w.find_first_of("0123456789");
            if (digit == std::string::npos) continue;
            // "3-я" (row 3) keeps its number.
            if (hasCyrillic(w)) w = w.substr(digit, w.find_first_not_of("0123456789", digit) - digit);
            out.insert(w);
        }
    }
    return out;
}

// One line of a program's message and its translation, from a .ts file:
// the Russian line as a pattern whose %1..%9 match numbers.
struct MessageLine {
    std::regex source;
    std::vector<int> places;  // the %N of each group of `source`, in order
    std::string translation;
};

std::string unescapeTs(std::string s)
{
    const std::pair<const char*, const char*> entities[] = {
        {"<byte value=\"xd\"/>", "\r"}, {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += std::strlen(to))
            s.replace(at, std::strlen(from), to);
    return s;
}

std::vector<std::string> trimmedLines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line, '\r');) {
        const auto first = line.find_first_not_of(' ');
        out.push_back(first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(' ') - first + 1));
    }
    return out;
}

// Lines as one text, a line break between each two.
std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

std::vector<MessageLine> messageLines(const std::filesystem::path& ts)
{
    std::vector<MessageLine> out;
    const std::string text = readFile(ts);
    const std::regex message(R"(<source>([^<]*(?:<byte value="xd"/>[^<]*)*)</source>\s*<translation>([^<]*(?:<byte value="xd"/>[^<]*)*)</translation>)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), message); it != std::sregex_iterator(); ++it) {
        std::vector<std::string> sources = trimmedLines(unescapeTs((*it)[1]));
        std::vector<std::string> translations = trimmedLines(unescapeTs((*it)[2]));
        // A translation that lays its message out in other lines is quoted whole.
        if (sources.size() != translations.size()) {
            sources = {joinedLines(sources)};
            translations = {joinedLines(translations)};
        }
        for (std::size_t k = 0; k < sources.size(); ++k) {
            MessageLine line;
            std::string pattern;
            for (std::size_t i = 0; i < sources[k].size(); ++i) {
                const char c = sources[k][i];
                if (c == '%' && i + 1 < sources[k].size() && sources[k][i + 1] >= '1' && sources[k][i + 1] <= '9') {
                    pattern += "(\\d+)";
                    line.places.push_back(sources[k][++i] - '0');
                } else {
                    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
                    pattern += c;
                }
            }
            line.source = std::regex(pattern);
            line.translation = translations[k];
            out.push_back(std::move(line));
        }
    }
    return out;
}

// The lines of a message block as shown.
std::vector<std::string> shownLines(const trig::help::Block& b)
{
    std::vector<std::string> out{""};
    for (const trig::help::Span& s : b.spans) {
        if (s.lineBreak) out.emplace_back();
        out.back() += s.text;
    }
    return out;
}

}  // namespace

TEST(HelpFiles, AreRtfInCodePage1251WithBalancedGroups)
{
    for (const Topic& t : Topics) {
        SCOPED_TRACE(t.name);
        expectSoundRtf(readFile(WorkDir / (std::string(t.name) + ".rtf")));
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
// the JK trigger's records in the reference files, in every language.
TEST(HelpFiles, JkExamplesAgreeWithTheReferenceFiles)
{
    const trig::TriggerKey jk{{"J ", "K ", "  "}, {0, 0, 0}};
    const auto ptp = trig::lookupPtp(WorkDir / "TriggerPTP.dat", jk);
    ASSERT_TRUE(ptp.has_value());
    const auto mp = trig::lookupBaseMP(WorkDir / "TriggerBaseMP.dat", jk);
    ASSERT_TRUE(mp.has_value());

    for (const Language& l : languages()) {
        SCOPED_TRACE(l.code);
        // "3. 0, 1, 0: **0** ..." is row 3: J, K, Q(t) and the next state.
        const std::string table = readFile(l.source / "HelpPTP.txt");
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

        // "- **0-1**: J = 1, K = b2;" is matrix row 2, entries of inputs 1 and 2.
        const std::string matrix = readFile(l.source / "HelpMP.txt");
        const std::regex entry(R"(\*\*([01])-([01])\*\*: J = (\w+), K = (\w+))");
        int entries = 0;
        for (auto it = std::sregex_iterator(matrix.begin(), matrix.end(), entry); it != std::sregex_iterator();
             ++it, ++entries) {
            const std::smatch& m = *it;
            const int t = 2 * std::stoi(m[1]) + std::stoi(m[2]);  // 0-based transition row
            SCOPED_TRACE(t + 1);
            EXPECT_EQ(mp->Matrix[t].str(), m[3].str());
            EXPECT_EQ(mp->Matrix[4 + t].str(), m[4].str());
        }
        EXPECT_EQ(entries, 4);
    }
}

// Every language folder holds the seven topics, each built into sound RTF
// that reads back as its source (with its tables, where it has any).
TEST(HelpFiles, EveryLanguageHasTheSevenTopicsBuilt)
{
    const std::vector<Language> all = languages();
    ASSERT_GE(all.size(), 2u) << "English beside Russian";
    for (const Language& l : all) {
        SCOPED_TRACE(l.code);
        EXPECT_TRUE(trig::isLanguageCode(l.code));
        for (const char* topic : TopicNames) {
            SCOPED_TRACE(topic);
            const std::string rtf = readFile(l.built / (std::string(topic) + ".rtf"));
            expectSoundRtf(rtf);
            // Cut anywhere before its closing brace, the file is told damaged.
            const std::size_t end = rtf.rfind('}');
            for (std::size_t n = 0; n < end; n += 89) ASSERT_TRUE(trig::rtf::fault(rtf.substr(0, n))) << n;
            std::string source = readFile(l.source / (std::string(topic) + ".txt"));
            if (trig::help::hasDirectives(source)) source = trig::help::expandDirectives(source, WorkDir);
            const auto sourceWords = rtftest::words(source);
            EXPECT_GT(sourceWords.size(), 200u) << "a real teaching text";
            EXPECT_EQ(rtftest::words(trig::rtf::parse(rtf).text()), sourceWords);
        }
    }
}

TEST(HelpFiles, EnglishReadsWithoutACyrillicLetter)
{
    for (const char* topic : TopicNames) {
        SCOPED_TRACE(topic);
        const std::string text = trig::rtf::parse(readFile(WorkDir / "en" / (std::string(topic) + ".rtf"))).text();
        ASSERT_FALSE(text.empty());
        EXPECT_FALSE(hasCyrillic(text)) << text;
    }
}

// A translation has the Russian text's blocks in the same order, its
// messages line for line, and in each block the same examples and keys.
TEST(HelpFiles, TranslationsKeepTheRussianStructure)
{
    for (const Language& l : languages()) {
        if (l.code == "ru") continue;
        for (const char* topic : TopicNames) {
            SCOPED_TRACE(l.code + "/" + topic);
            const auto russian = trig::help::parseMarkup(readFile(SourceDir / (std::string(topic) + ".txt")));
            const auto translated = trig::help::parseMarkup(readFile(l.source / (std::string(topic) + ".txt")));
            ASSERT_EQ(translated.size(), russian.size());
            for (std::size_t i = 0; i < russian.size(); ++i) {
                SCOPED_TRACE("block at line " + std::to_string(translated[i].line));
                EXPECT_EQ(translated[i].kind, russian[i].kind);
                EXPECT_EQ(translated[i].number, russian[i].number);
                const auto lines = [](const trig::help::Block& b) {
                    return std::count_if(b.spans.begin(), b.spans.end(), [](const auto& s) { return s.lineBreak; });
                };
                // A quoted message has its translation's lines, which the next test checks.
                if (russian[i].kind != trig::help::BlockKind::Message) {
                    EXPECT_EQ(lines(translated[i]), lines(russian[i]));
                }
                const std::multiset<std::string> kept = notation(translated[i]);
                for (const std::string& n : notation(russian[i]))
                    EXPECT_GE(kept.count(n), notation(russian[i]).count(n)) << n;
            }
        }
    }
}

// The program's messages a translated help quotes are the program's own
// translations of them: each line the Russian help quotes of a message the
// translation holds reads, in the same place, as that translation with the
// same numbers.
TEST(HelpFiles, TranslationsQuoteTheProgramsTranslatedMessages)
{
    for (const Language& l : languages()) {
        if (l.code == "ru") continue;
        const auto ts = std::filesystem::path(TRAINER_SOURCE_DIR) / "translations" / ("trigger-trainer_" + l.code + ".ts");
        ASSERT_TRUE(std::filesystem::exists(ts)) << ts;
        const std::vector<MessageLine> known = messageLines(ts);
        ASSERT_FALSE(known.empty());
        for (const char* topic : TopicNames) {
            SCOPED_TRACE(l.code + "/" + topic);
            const auto russian = trig::help::parseMarkup(readFile(SourceDir / (std::string(topic) + ".txt")));
            const auto translated = trig::help::parseMarkup(readFile(l.source / (std::string(topic) + ".txt")));
            ASSERT_EQ(translated.size(), russian.size());
            for (std::size_t i = 0; i < russian.size(); ++i) {
                if (russian[i].kind != trig::help::BlockKind::Message) continue;
                std::vector<std::string> ru = shownLines(russian[i]);
                std::vector<std::string> tr = shownLines(translated[i]);
                // A message laid out in other lines reads as that translation whole.
                if (tr.size() != ru.size()) {
                    ru = {joinedLines(ru)};
                    tr = {joinedLines(tr)};
                }
                for (std::size_t k = 0; k < ru.size(); ++k) {
                    std::set<std::string> expected;
                    for (const MessageLine& m : known) {
                        std::smatch numbers;
                        if (!std::regex_match(ru[k], numbers, m.source)) continue;
                        std::string t = m.translation;
                        for (std::size_t g = 0; g < m.places.size(); ++g) {
                            const std::string place = "%" + std::to_string(m.places[g]);
                            if (const auto at = t.find(place); at != std::string::npos) t.replace(at, 2, numbers[g + 1]);
                        }
                        expected.insert(t);
                    }
                    if (!expected.empty()) {
                        EXPECT_TRUE(expected.contains(tr[k])) << ru[k] << " -> " << tr[k];
                    }
                }
            }
        }
    }
}
