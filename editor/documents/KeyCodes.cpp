/*
 * Translates Qt key codes and modifier flags into Windows virtual-key codes and shift bits, the
 * form that the editor's KeyPressed signal uses.
 */
#include "documents/KeyCodes.h"

#include <array>
#include <utility>

int VirtualKeyCode(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;  // Qt uses the ASCII codes here, as Windows does
    // The F keys run in one unbroken range in both systems, so Key_F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    static constexpr std::array<std::pair<int, int>, 22> kTable{{
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
        {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},     {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},
        {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},
    }};
    for (auto [qt, vk] : kTable)
        if (qt == qtKey) return vk;
    // A key that is in neither range and not in the table gives 0.
    return 0;
}

int ShiftState(Qt::KeyboardModifiers modifiers)
{
    // Each modifier adds its own bit, so Ctrl+Shift gives 1 | 2 = 3.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}
