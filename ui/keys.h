// SPDX-License-Identifier: GPL-3.0-or-later
// Key codes and characters as the window handlers expect them: virtual key
// codes for key-down/key-up (F1 = 112, F2 = 113) and single code page 1251
// characters for key-press (Enter = 13, Backspace = 8).
#pragma once

#include <Qt>

#include <functional>

class QKeyEvent;

class QKeyEvent;

namespace ui {

namespace vk {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Prior = 33;  // Page Up
inline constexpr int Next = 34;   // Page Down
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
inline constexpr int F2 = 113;
}  // namespace vk

// The virtual key code of a Qt key (letters and digits as their upper-case
// ASCII code, F1..F12 as 112..123); 0 when it has none.
int virtualKey(int qtKey);

// The character a key event types, in code page 1251: Enter 13, Backspace 8,
// Escape 27, printable ASCII as typed, Cyrillic as its 1251 byte; 0 when the
// key types nothing this program can take.
char keyChar(const QKeyEvent& event);

// Modifier flags are passed on unchanged as the "shift state".
using ShiftState = Qt::KeyboardModifiers;

using KeyDownHandler = std::function<void(int& key, ShiftState shift)>;

// Runs a control's key-down handler on a key event: true when the handler
// consumed the key (set it to 0) or failed, so the control must not handle
// the key itself. A key without a virtual code is not passed on.
bool keyDownConsumed(const KeyDownHandler& handler, const QKeyEvent& event);

}  // namespace ui
