// SPDX-License-Identifier: GPL-3.0-or-later
// Puts a parsed RTF document into a QTextDocument for the help viewer.
#pragma once

#include "help/rtf.h"

class QTextDocument;
class QTextBlockFormat;
class QTextCharFormat;

namespace gui {

// Twips (1/1440 inch) to pixels at 96 dpi.
constexpr double twipsToPixels(int twips) { return twips * 96.0 / 1440.0; }
// Half-points to a pixel size at 96 dpi, rounded down; at least 1.
constexpr int halfPointsToPixels(int halfPoints) { return halfPoints * 96 / 144 > 0 ? halfPoints * 96 / 144 : 1; }

QTextBlockFormat blockFormat(const trig::rtf::Paragraph& p);
QTextCharFormat charFormat(const trig::rtf::CharFormat& f);

// Replaces the contents of `doc` with `model`, one block per paragraph.
void renderRtf(const trig::rtf::Document& model, QTextDocument& doc);

}  // namespace gui
