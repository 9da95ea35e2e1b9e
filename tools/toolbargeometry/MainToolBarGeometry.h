#pragma once

// Where the main window's toolbar puts a button, found from the toolbar's
// table (ProgramResources::MainToolBar()) rather than measured once by hand:
// a bar of the same buttons, separators, sizes and gripper is laid out in
// this process, under the same style as the program's.
namespace MainToolBarGeometry {

// The horizontal centre of the button of `commandId`, from the left edge of
// the main window's client area (the docked bar starts there); -1 when the
// toolbar has no such button.
int ButtonCentreX(int commandId);

}  // namespace MainToolBarGeometry
