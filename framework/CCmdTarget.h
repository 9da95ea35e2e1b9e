#pragma once

#include "CCmdMap.h"

class CCmdUI;

// Base of every class that takes commands by numeric id. Each class has a
// routing table (GetCmdMap); OnCmdMsg looks a command up in it and, in
// derived classes, passes it on along the routing chain
// (view -> document -> frame -> application).
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // With `ui` null: runs the command's handler. With `ui`: asks for the
    // command's state (an update handler sets it; a command handler without
    // update handler leaves it enabled). Returns whether some class handled it.
    virtual bool OnCmdMsg(int id, CCmdUI* ui);

    // The id of the command being run, 0 outside a command; lets one handler
    // serve several ids.
    static int GetCurrentCommand() { return s_nCurrentCommand; }

protected:
    virtual const CCmdMap* GetCmdMap() const;

    // Looks `id` up in this object's own table only, without routing.
    bool DispatchOwnCmdMsg(int id, CCmdUI* ui);

private:
    static int s_nCurrentCommand;
};
