/*
 * Runs a command or asks for its state through the table that the virtual GetCmdMap returns, so
 * the search starts at the object's most derived class. The running command's id sits in one
 * static shared by every target.
 */
#include "CCmdTarget.h"

#include "CCmdUI.h"

int CCmdTarget::s_nCurrentCommand = 0;

const CCmdMap* CCmdTarget::GetCmdMap() const {
    // The null base ends the chain that Find walks.
    static const CCmdMap map(nullptr, {});
    return &map;
}

bool CCmdTarget::OnCmdMsg(int id, CCmdUI* ui) {
    return DispatchOwnCmdMsg(id, ui);
}

bool CCmdTarget::DispatchOwnCmdMsg(int id, CCmdUI* ui) {
    const CCmdMap* map = GetCmdMap();
    if (ui != nullptr) {
        if (const CCmdEntry* update = map->Find(id, CCmdEntry::Kind::Update)) {
            update->update(*this, *ui);
            return true;
        }
        // A command with a handler but no update handler stays enabled.
        if (map->Find(id, CCmdEntry::Kind::Command) != nullptr) {
            ui->Enable(true);
            return true;
        }
        return false;
    }
    const CCmdEntry* command = map->Find(id, CCmdEntry::Kind::Command);
    if (command == nullptr) return false;
    // A handler may run another command: while 10 runs 20 the current id is 20, then 10 again,
    // even when the inner handler throws.
    const int outer = s_nCurrentCommand;
    s_nCurrentCommand = id;
    try {
        command->command(*this);
    } catch (...) {
        s_nCurrentCommand = outer;
        throw;
    }
    s_nCurrentCommand = outer;
    return true;
}
