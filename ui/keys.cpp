// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keys.h"

#include <QKeyEvent>

#include "ui/canvas.h"
#include "ui/dialogs.h"

namespace ui {

// Turns Qt key events into the numeric codes and single characters that the handlers take, with 0
// meaning there is nothing to pass on. keyDownConsumed() builds on virtualKey() and uses the same
// 0 in the other direction, as the handler's sign that it took the key. keyChar() works apart from
// both.
int virtualKey(int qtKey)
{
    // Both ranges are contiguous, so an offset is enough: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vk::F1 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;  // Qt uses the upper-case ASCII codes here, as virtual keys do
    switch (qtKey) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab, a key of its own.
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: return vk::Menu;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    default: return 0;
    }
}

char keyChar(const QKeyEvent& event)
{
    // These keys are settled before the text is looked at, because the control character test
    // below would turn them into 0.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString text = event.text();
    if (text.size() != 1)
        return 0;
    const QChar c = text.at(0);
    if (c.unicode() >= 32 && c.unicode() < 127)
        return static_cast<char>(c.unicode());
    if (c.unicode() < 128)
        return 0;  // other control characters
    const std::string bytes = toCp1251(text);
    // Bytes above 127 come out negative where char is signed.
    return bytes.size() == 1 ? bytes[0] : 0;
}

bool keyDownConsumed(const KeyDownHandler& handler, const QKeyEvent& event)
{
    // A local copy, because the handler receives it by reference and may overwrite it.
    int key = virtualKey(event.key());
    if (key == 0 || !handler) return false;
    return !guarded([&] { handler(key, event.modifiers()); }) || key == 0;
}

}  // namespace ui
