#pragma once

#include <vector>

// Plain data forms of the program's resources (menus, keys, toolbar, strings,
// dialog templates). res/ fills them in; the framework turns them into Qt
// objects. Texts are UTF-8; '&' marks an access key, '\t' separates a menu
// text from its key.

struct MenuItemTemplate {
    const char* text = nullptr;  // nullptr for a separator
    int commandId = 0;
};

struct MenuTemplate {
    const char* title = nullptr;
    std::vector<MenuItemTemplate> items;
};

using MenuBarTemplate = std::vector<MenuTemplate>;

struct AccelTemplate {
    int keyCombination = 0;  // Qt key combined with modifiers: (Qt::CTRL | Qt::Key_O).toCombined()
    int commandId = 0;
};

using AccelTableTemplate = std::vector<AccelTemplate>;

struct ToolBarTemplate {
    const char* bitmapPath = nullptr;  // Qt resource path of the strip of button images
    int imageWidth = 0;
    int imageHeight = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::vector<int> buttons;  // command ids in order; 0 for a separator (takes no image)
};

struct StringTemplate {
    int id = 0;
    const char* text = nullptr;
};

using StringTableTemplate = std::vector<StringTemplate>;

// A dialog laid out in dialog units of its font.
struct DialogItemTemplate {
    enum class Kind { Static, PushButton, DefPushButton, Icon, GroupBox };
    Kind kind = Kind::Static;
    int id = -1;                 // -1: no identifier; 1: OK
    const char* text = nullptr;  // for Icon: a Qt resource path of the picture
    int x = 0, y = 0, cx = 0, cy = 0;
    bool group = false;
    bool tabStop = false;
    bool noPrefix = false;  // Static: '&' is shown as written instead of marking an access key
};

struct DialogTemplate {
    int id = 0;
    const char* caption = nullptr;
    const char* fontName = nullptr;
    int pointSize = 0;
    int cx = 0, cy = 0;
    std::vector<DialogItemTemplate> items;  // template order = tab order
};
