// SPDX-License-Identifier: GPL-3.0-or-later
// A compact text form of a parsed document, so a table row can state the
// whole expected model in one line.
//   paragraphs joined by " | "; each: [props ":"] runs joined by " "
//   props: qc qr qj liN fiN riN sbN saN (only those not at their default)
//   run: [b,i,u,fsN,#RRGGBB,fN:Name] 'text'
#pragma once

#include <cstdio>
#include <string>

#include "help/rtf.h"

inline std::string dumpFormat(const trig::rtf::CharFormat& f)
{
    std::string s;
    auto add = [&](const std::string& t) { s += (s.empty() ? "" : ",") + t; };
    if (f.bold) add("b");
    if (f.italic) add("i");
    if (f.underline) add("u");
    if (f.fontSize != trig::rtf::kDefaultFontSize) add("fs" + std::to_string(f.fontSize));
    if (f.color) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", f.color->red, f.color->green, f.color->blue);
        add(buf);
    }
    if (f.font >= 0) add("f" + std::to_string(f.font) + ":" + f.fontName);
    return s;
}

inline std::string dump(const trig::rtf::Document& doc)
{
    using trig::rtf::Align;
    std::string out;
    for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
        const auto& par = doc.paragraphs[p];
        if (p > 0) out += " | ";
        std::string props;
        auto prop = [&](const char* name, int v) {
            if (v != 0) props += std::string(props.empty() ? "" : " ") + name + std::to_string(v);
        };
        if (par.align == Align::Center) props += "qc";
        if (par.align == Align::Right) props += "qr";
        if (par.align == Align::Justify) props += "qj";
        prop("li", par.leftIndent);
        prop("fi", par.firstIndent);
        prop("ri", par.rightIndent);
        prop("sb", par.spaceBefore);
        prop("sa", par.spaceAfter);
        if (!props.empty()) out += props + ":" + (par.runs.empty() ? "" : " ");
        for (std::size_t r = 0; r < par.runs.size(); ++r) {
            if (r > 0) out += " ";
            out += dumpFormat(par.runs[r].format) + "'" + par.runs[r].text + "'";
        }
    }
    return out;
}
