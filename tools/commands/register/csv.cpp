// SPDX-License-Identifier: GPL-3.0-or-later
// CSV for spreadsheets.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/text.h"
#include "core/results/iso_time.h"
#include "tools/commands/register/outputs.h"

namespace classreg {

namespace {

std::string decimal(double v, char separator)
{
    if (std::isnan(v)) return "";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s = buf;
    if (separator == ';')
        for (char& c : s)
            if (c == '.') c = ',';
    return s;
}

const char* const kHead[] = {
    TRIG_NOOP("Register", "Студент"),
    TRIG_NOOP("Register", "Упражнение"),
    TRIG_NOOP("Register", "Запись"),
    TRIG_NOOP("Register", "Завершено"),
    TRIG_NOOP("Register", "Этап"),
    TRIG_NOOP("Register", "Начато"),
    TRIG_NOOP("Register", "Окончено"),
    TRIG_NOOP("Register", "Ошибки ПТП"),
    TRIG_NOOP("Register", "Ошибки МП"),
    TRIG_NOOP("Register", "Ошибки КТП"),
    TRIG_NOOP("Register", "Ошибки карт Карно"),
    TRIG_NOOP("Register", "Ошибок всего"),
    TRIG_NOOP("Register", "Время ПТП, с"),
    TRIG_NOOP("Register", "Время МП, с"),
    TRIG_NOOP("Register", "Время КТП, с"),
    TRIG_NOOP("Register", "Время карт Карно, с"),
    TRIG_NOOP("Register", "Время функций, с"),
    TRIG_NOOP("Register", "Время всего, с"),
    TRIG_NOOP("Register", "Вариантов"),
    TRIG_NOOP("Register", "Компьютер"),
    TRIG_NOOP("Register", "Пользователь"),
    TRIG_NOOP("Register", "Версия программы"),
    TRIG_NOOP("Register", "Файл"),
};

}  // namespace

std::string csvField(std::string_view text, char separator)
{
    std::string s(text);
    // A sheet reads "=..." as a formula; a name must stay a name.
    if (!s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@')) s.insert(0, 1, '\'');
    if (s.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

void csv(std::ostream& out, const std::vector<const Run*>& runs, char separator)
{
    std::vector<std::string> head;
    for (const char* h : kHead) head.push_back(trig::translate("Register", h));
    const std::string yes = trig::translate("Register", "да"), no = trig::translate("Register", "нет");
    out << "\xEF\xBB\xBF";
    const auto row = [&](const std::vector<std::string>& cells) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) line += separator;
            line += csvField(cells[c], separator);
        }
        out << line << "\r\n";
    };
    row(head);
    for (const Run* r : runs) {
        std::vector<std::string> cells = {r->student,
                                          r->exercise,
                                          r->record > 0 ? std::to_string(r->record) : "",
                                          r->finished ? yes : no,
                                          std::to_string(r->stage),
                                          trig::iso(r->started),
                                          trig::iso(r->ended)};
        for (int m : r->mistakes) cells.push_back(std::to_string(m));
        cells.push_back(std::to_string(r->totalMistakes()));
        for (float s : r->seconds) cells.push_back(decimal(s, separator));
        cells.push_back(decimal(r->totalSeconds(), separator));
        cells.push_back(r->variants >= 0 ? std::to_string(r->variants) : "");
        cells.push_back(r->host);
        cells.push_back(r->login);
        cells.push_back(r->version);
        cells.push_back(r->file);
        row(cells);
    }
}

}  // namespace classreg
