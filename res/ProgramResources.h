#pragma once

#include <QIcon>
#include <QImage>

#include "ResourceTemplates.h"

// The program's resources as data: the string table, the main menu, key table
// and toolbar (all three numbered 128), the dialog templates 100 and 143, and
// the pictures (toolbar strip and program icon, in the Qt resources under
// ":/res/").
class ProgramResources {
public:
    static const StringTableTemplate& StringTable();
    static const MenuBarTemplate& MainMenu();
    static const AccelTableTemplate& MainAccelerators();
    static const ToolBarTemplate& MainToolBar();

    static const DialogTemplate& AboutDialog();  // 100
    static const DialogTemplate& UsageDialog();  // 143
    // A dialog template by number, or nullptr.
    static const DialogTemplate* FindDialog(int id);

    // The program's icon in every size drawn for it (16 to 256 pixels).
    static QIcon ProgramIcon();
    // The sizes title bars and task switchers take (16 to 64 pixels), from
    // pixels decoded at build time: nothing to decode at start-up.
    static QIcon WindowIcon();
    static constexpr const char* kIconPath = ":/res/obturon3.png";  // 32 by 32

    // The toolbar strip as stored: 16 colours, light grey (192, 192, 192)
    // behind the pictures.
    static QImage ToolBarBitmap();
    // The same with the light grey background made transparent, as buttons
    // show it.
    static QImage ToolBarImage();
    static constexpr unsigned kToolBarBackground = 0xC0C0C0;

    // The program's translation, as CWinApp::InstallTranslations takes it:
    // ":/i18n/obturon3_fr.qm" for French (from translations/obturon3_fr.ts).
    static constexpr const char* kTranslation = ":/i18n/obturon3";

    // The id that desktops know the program by: the name of its desktop
    // entry (without ".desktop"), AppStream metadata and installed icons.
    static const char* DesktopId();

    // Makes the pictures reachable under ":/res/" (done by every accessor
    // that hands out a picture path).
    static void LoadPictures();
};
