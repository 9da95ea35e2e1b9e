/*
 * Maps key combinations to command numbers for the main window, which loads the table while it is
 * being created. Each row packs modifiers and key into one integer. Undo, cut, copy and paste each
 * have two rows, so a change to one of those commands has to reach both.
 */
#include <QKeyCombination>

#include "AfxIds.h"
#include "ProgramResources.h"

namespace {

constexpr int Key(Qt::KeyboardModifiers modifiers, Qt::Key key) {
    // Modifier bits and key code share one int without overlapping: Ctrl+S is 0x04000000 | 0x53 =
    // 0x04000053.
    return QKeyCombination(modifiers, key).toCombined();
}

}  // namespace

// Ctrl+S carries the save command only so that the key is taken: nothing
// handles it and nothing is ever written.
const AccelTableTemplate& ProgramResources::MainAccelerators() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const AccelTableTemplate keys = {
        {Key(Qt::ControlModifier, Qt::Key_N), ID_FILE_NEW},
        {Key(Qt::ControlModifier, Qt::Key_O), ID_FILE_OPEN},
        {Key(Qt::ControlModifier, Qt::Key_S), ID_FILE_SAVE},
        {Key(Qt::ControlModifier, Qt::Key_P), ID_FILE_PRINT},
        {Key(Qt::ControlModifier, Qt::Key_Z), ID_EDIT_UNDO},
        {Key(Qt::ControlModifier, Qt::Key_X), ID_EDIT_CUT},
        {Key(Qt::ControlModifier, Qt::Key_C), ID_EDIT_COPY},
        {Key(Qt::ControlModifier, Qt::Key_V), ID_EDIT_PASTE},
        {Key(Qt::AltModifier, Qt::Key_Backspace), ID_EDIT_UNDO},
        {Key(Qt::ShiftModifier, Qt::Key_Delete), ID_EDIT_CUT},
        {Key(Qt::ControlModifier, Qt::Key_Insert), ID_EDIT_COPY},
        {Key(Qt::ShiftModifier, Qt::Key_Insert), ID_EDIT_PASTE},
        {Key(Qt::NoModifier, Qt::Key_F6), ID_NEXT_PANE},
        {Key(Qt::ShiftModifier, Qt::Key_F6), ID_PREV_PANE},
        {Key(Qt::ShiftModifier, Qt::Key_F1), ID_CONTEXT_HELP},
        {Key(Qt::NoModifier, Qt::Key_F1), ID_HELP},
    };
    return keys;
}
