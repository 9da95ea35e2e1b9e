#pragma once

// Identifiers of the program's own resources and commands. The framework's
// standard commands and strings are in AfxIds.h.

// Resources.
inline constexpr int IDR_MAINFRAME = 128;  // menu, keys, toolbar, icon, document string
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_MODE_EMPLOI = 143;

// Camera model commands of the "Appareil" menu.
inline constexpr int ID_APPAREIL_D70 = 32771;
inline constexpr int ID_APPAREIL_D50 = 32772;
inline constexpr int ID_APPAREIL_D2HS = 32773;
inline constexpr int ID_APPAREIL_D2X = 32779;
inline constexpr int ID_APPAREIL_D200 = 32781;

// The same choices on the toolbar.
inline constexpr int ID_BUTTON_D2HS = 32774;
inline constexpr int ID_BUTTON_D70 = 32775;
inline constexpr int ID_BUTTON_D50 = 32776;
inline constexpr int ID_BUTTON_D2X = 32778;
inline constexpr int ID_BUTTON_D200 = 32780;

// The usage instructions.
inline constexpr int ID_MODE_EMPLOI = 32777;

// The history of the photos of a folder, chosen in a folder dialog.
inline constexpr int ID_FILE_HISTORY = 32782;

// The shutter count of a camera itself, over USB or its Wi-Fi.
inline constexpr int ID_FILE_CAMERA = 32783;

// Status text of the context-help mode.
inline constexpr int AFX_IDS_HELPMODEMESSAGE = 57346;
