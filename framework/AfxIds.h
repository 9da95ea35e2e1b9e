#pragma once

// Standard command and string identifiers of the framework. Programs use their
// own numbers below 57344 for their commands and resources.

// Commands the framework handles or routes.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_HELP_FINDER = 57667;
inline constexpr int ID_CONTEXT_HELP = 57669;
inline constexpr int ID_HELP = 57670;
inline constexpr int ID_DEFAULT_HELP = 57671;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;
inline constexpr int ID_VIEW_TOOLBAR = 59392;     // also the toolbar's child id
inline constexpr int ID_VIEW_STATUS_BAR = 59393;  // also the status bar's child id

// Status-bar panes.
inline constexpr int ID_SEPARATOR = 0;  // the message pane
inline constexpr int ID_INDICATOR_CAPS = 59137;
inline constexpr int ID_INDICATOR_NUM = 59138;
inline constexpr int ID_INDICATOR_SCRL = 59139;

// Strings.
inline constexpr int AFX_IDS_APP_TITLE = 57344;
inline constexpr int AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr int AFX_IDS_OPENFILE = 61440;
inline constexpr int AFX_IDS_ALLFILTER = 61441;
inline constexpr int AFX_IDS_UNTITLED = 61443;
inline constexpr int AFX_IDP_FAILED_TO_OPEN_DOC = 61697;
inline constexpr int AFX_IDP_FAILED_TO_CREATE_DOC = 61700;
inline constexpr int AFX_IDP_FAILED_TO_START_PRINT = 61702;
inline constexpr int AFX_IDP_FAILED_TO_LAUNCH_HELP = 61703;
inline constexpr int AFX_IDP_INTERNAL_FAILURE = 61704;
inline constexpr int AFX_IDP_COMMAND_FAILURE = 61705;
inline constexpr int AFX_IDP_UNREG_DONE = 61707;
inline constexpr int AFX_IDP_NO_DEFAULT_PRINTER = 61720;
inline constexpr int AFX_IDP_PRINTER_NOT_FOUND = 61721;
inline constexpr int AFX_IDP_NO_FILE_TO_PRINT = 61722;
// File error texts: AFX_IDP_FILE_NONE + CFileException cause.
inline constexpr int AFX_IDP_FILE_NONE = 61856;
