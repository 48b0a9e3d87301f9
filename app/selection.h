// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the selection window: where each exercise's tile goes, how a
// tile's controls carry the record number, the student's name rule and how a
// trigger name is drawn on a tile.
#pragma once

#include "core/exercise_name.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/text.h"

namespace trig {

// Tabs of the selection window.
inline constexpr int kAsyncTab = 1;
inline constexpr int kSyncTab = 2;

inline constexpr int kTilePanelHeight = 29;
inline constexpr int kTileBoxHeight = 26;

// Where one tile sits on its tab page.
struct TilePlace {
    int tab = kAsyncTab;  // kAsyncTab or kSyncTab
    int number = 1;       // tile number on its tab, from 1 in catalogue order
    int left = 0;
    int top = 0;
    int width = 0;  // of the panel and of its paint box

    friend bool operator==(const TilePlace&, const TilePlace&) = default;
};

// Place of tile `number` (from 1) on the asynchronous or synchronous tab.
TilePlace tilePlace(bool synchronous, int number);
// Places of all tiles, element N for record N: each record goes to the tab
// its synchronous test picks, numbered on that tab in catalogue order.
// Records that are not `shown` (when given) take no tile number.
std::vector<TilePlace> layoutTiles(std::span<const TTriggerInf> catalogue, const std::vector<bool>& shown = {});

// Why exercises get no tile, counted by the file at fault.
struct LeftOut {
    int damagedRecords = 0;  // records recordFault refuses
    bool cutShort = false;   // the catalogue ends inside a record
    int noMatrix = 0;        // exercises whose matrix TriggerBaseMP.dat lacks
    int noTable = 0;         // exercises whose tables TriggerPTP.dat lacks
    int total() const { return damagedRecords + (cutShort ? 1 : 0) + noMatrix + noTable; }
};

// Which records can be set up (element N for record N) and why the others
// cannot. `cutShort`: the catalogue file ends inside a record.
struct Playability {
    std::vector<bool> playable;
    LeftOut left;
};
Playability playability(std::span<const TTriggerInf> catalogue, bool cutShort, std::span<const TTriggerPTP> ptp,
                        std::span<const TTriggerBaseMP> baseMP);

// What the student is told when exercises have no tile because their
// records or reference tables are damaged: how many, and in which files.
std::string leftOutMessage(const LeftOut& left);
// Told when the catalogue holds no exercise at all (the Russian source; the
// student reads translate("Selection", kNoExercises)).
inline constexpr const char* kNoExercises = TRIG_NOOP("Selection", "В файле TriggersInf.dat нет ни одного упражнения");

// Moves between the tiles of one tab by keyboard.
enum class TileStep { Left, Right, Up, Down, First, Last };

// The record whose tile `step` leads to from the tile of record `from`, on
// the same tab in tile order: the tile before or after, the one a row above
// or below (the last tile when the row below ends sooner), the first or the
// last. `from` itself when there is none that way. `places` as layoutTiles
// returns them for the records `shown`.
int tileNeighbour(std::span<const TilePlace> places, const std::vector<bool>& shown, int from, TileStep step);

// Control names that carry record number n: panel "b"+n, paint box "p"+n.
std::string panelName(int n);
std::string boxName(int n);
// The decimal record number after the one-letter prefix of a control name;
// nothing when the rest is not a plain decimal number.
std::optional<int> recordNumberOf(std::string_view controlName);

// The student's full name: 1 to 30 characters, taken as typed.
inline constexpr int kMaxStudentName = 30;
// The Russian source of the message, told through translate("Selection", ...).
inline constexpr const char* kNameTooLong = TRIG_NOOP("Selection", "ФИО не должно превышать 30 символов");

enum class NameVerdict {
    Accepted,
    TooLong,      // tell kNameTooLong, then ask again
    NotWritable,  // tell nameNotWritable, then ask again
    AskAgain,     // empty or cancelled: ask again without a word
};

// A name with a character the report's code page (Windows-1251) lacks
// could not be written as typed: what the student is told, naming the
// first such character.
std::string nameNotWritable(std::string_view utf8Name);

// Verdict on one answer of the name dialog (nothing when it was cancelled),
// already in composed form (NFC), as the dialog passes it on.
NameVerdict checkStudentName(const std::optional<std::string>& answer);
// Asks until an answer is accepted and returns it; `tell` shows the
// too-long or not-writable message before the next question.
std::string askStudentName(const std::function<std::optional<std::string>()>& ask,
                           const std::function<void(const std::string&)>& tell);

// One step of drawing a trigger name on a tile's paint box.
struct NameDrawOp {
    enum class Kind { Text, Star, Mark };
    Kind kind = Kind::Text;
    int x = 0;
    int y = 0;
    std::string text;  // Kind::Text: UTF-8
    int mark = 0;      // Kind::Mark: the input mark, 1 r, 2 s, 3 e

    friend bool operator==(const NameDrawOp&, const NameDrawOp&) = default;
};

// Text width in pixels of a UTF-8 text in the tile font.
using TileTextWidth = std::function<int(std::string_view)>;

// The name of a record as the drawing plan of a tile: synthesised inputs, a
// slash, base inputs, each letter followed by its inversion glyph and mark.
// Centred on the estimated width, text top at y = 2.
std::vector<NameDrawOp> tileNamePlan(const TTriggerInf& record, const TileTextWidth& textWidth, int boxWidth);


}  // namespace trig
