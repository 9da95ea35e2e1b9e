/*
 * Compares the program's built-in resources with what the window is meant to show. Menu, keys and
 * toolbar are checked against MainWindowTables, strings against a list written out here, and the
 * camera models against the command table in both directions. The picture tests decode the images
 * and look at sizes, colours and single pixels. The tests share no state, so their order is free;
 * a change to a resource needs the matching change in its expected table.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QKeySequence>
#include <QMap>
#include <QSet>

#include "CameraModels.h"
#include "MainWindowTables.h"
#include "ModelCommands.h"
#include "ProgramResources.h"
#include "ResourceIds.h"

namespace {

// Makes the tables' C strings compare by content instead of by address. Null is allowed because a
// separator has no text.
QString Text(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

TEST(ResourceTables, MainMenuIsExactlyTheProgramsMenu) {
    struct Row {
        const char* menu;
        const char* item;  // nullptr: separator
        int command;
    };
    // Both sides are flattened to one row per item, with the menu title repeated in it, so a
    // single walk notices an item that changed place, menu, text or command.
    std::vector<Row> expected;
    for (const MainWindowTables::Menu& menu : MainWindowTables::kMenus) {
        for (const MainWindowTables::MenuItem& item : menu.items) {
            expected.push_back({menu.title, item.text, item.commandId});
        }
    }
    std::vector<Row> actual;
    for (const MenuTemplate& menu : ProgramResources::MainMenu()) {
        for (const MenuItemTemplate& item : menu.items) {
            actual.push_back({menu.title, item.text, item.commandId});
        }
    }
    // The loop indexes both lists by the size of one, so it must not start when the sizes differ.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_EQ(Text(actual[i].menu), Text(expected[i].menu));
        EXPECT_EQ(Text(actual[i].item), Text(expected[i].item));
        EXPECT_EQ(actual[i].command, expected[i].command);
    }
}

TEST(ResourceTables, KeyTableHoldsEveryKeyAndNoOther) {
    const auto& expected = MainWindowTables::kKeys;
    const AccelTableTemplate& keys = ProgramResources::MainAccelerators();
    ASSERT_EQ(keys.size(), expected.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // PortableText gives the same spelling on each platform and in each language, which a
        // native key name would not.
        const QString key =
            QKeySequence(keys[i].keyCombination).toString(QKeySequence::PortableText);
        EXPECT_EQ(key, expected[i].first) << "entry " << i;
        EXPECT_EQ(keys[i].commandId, expected[i].second) << key.toStdString();
    }
}

TEST(ResourceTables, ToolBarOrdersOpenTheModelsThenAbout) {
    const ToolBarTemplate& bar = ProgramResources::MainToolBar();
    EXPECT_EQ(Text(bar.bitmapPath), ":/res/toolbar.png");
    // A 32-pixel picture in a 39-pixel button leaves 7 pixels over in each direction.
    EXPECT_EQ(QSize(bar.imageWidth, bar.imageHeight), QSize(32, 32));
    EXPECT_EQ(QSize(bar.buttonWidth, bar.buttonHeight), QSize(39, 39));
    std::vector<int> expected;
    for (const MainWindowTables::Button& button : MainWindowTables::kToolBar) {
        expected.push_back(button.commandId);
    }
    // Comparing whole vectors checks the number of buttons and their order as well as the
    // commands.
    EXPECT_EQ(bar.buttons, expected);
}

// A body added to the camera model table without its row here, or with a
// toolbar slot or a command id already taken, would be missing from the
// window or answer to another body's command.
TEST(ResourceTables, EveryCameraModelHasItsOwnMenuItemButtonAndSlot) {
    // One set takes menu and button ids of all the models together, so a model whose button reuses
    // its own menu id fails too.
    QSet<int> ids, takenSlots;
    for (const CameraModel& model : CameraModels()) {
        SCOPED_TRACE(std::string(model.shortName));
        const ModelCommand* command = ModelCommandByCode(model.code);
        // The command is dereferenced below, so a model without one ends the test here.
        ASSERT_NE(command, nullptr);
        for (const int id : {command->menuId, command->buttonId}) {
            EXPECT_FALSE(ids.contains(id)) << id;
            ids.insert(id);
            // Addresses are compared: looking up by either id must lead to the same table entry as
            // looking up by the model's code.
            EXPECT_EQ(ModelCommandById(id), command) << id;
        }
        EXPECT_FALSE(takenSlots.contains(command->toolBarSlot));
        takenSlots.insert(command->toolBarSlot);
    }
    // The loop goes only from models to commands. Equal counts, with no command shared, also rule
    // out a command that has no model.
    EXPECT_EQ(ModelCommands().size(), CameraModels().size());
    // The slots must run from 0 without a gap. Slots 0, 1 and 3 would make a set of three, and
    // slot 2 would then be reported.
    for (int slot = 0; slot < int(takenSlots.size()); ++slot)
        EXPECT_TRUE(takenSlots.contains(slot)) << slot;
}

TEST(ResourceTables, StringsGivePromptsAndTooltipsButNoneForModelsOrUsage) {
    // A newline parts the prompt from the tooltip. Entry 128 holds seven such fields, and its
    // empty ones must stay so that the later ones keep their position.
    const std::pair<int, const char*> expected[] = {
        {128, "Obturon3\n\nObturon\n\n\nObturon3.Document\nObturon Document"},
        {57344, "Obturon3"},
        {57345, "Pour l'aide, appuyez sur F1"},
        {57346, "Sélectionnez un objet sur lequel obtenir de l'aide"},
        {57600, "Crée un nouveau document\nNouveau"},
        {57601, "Ouvre un document existant\nOuvrir"},
        {32782,
         "Montre les déclenchements de chaque appareil au fil des photos d'un "
         "dossier\nHistorique d'un dossier"},
        {32783,
         "Lit le nombre de déclenchements de l'appareil branché en USB ou joint par son "
         "Wi-Fi\nLire l'appareil branché"},
        {57607, "Imprime le document actif\nImprimer"},
        {57664,
         "Affiche des informations sur le programme, le numéro de version et le "
         "copyright\nA propos de"},
        {57665, "Ferme l'application ; propose d'enregistrer les documents\nQuitter"},
        {57667, "Liste les rubriques de l'aide\nRubriques de l'aide"},
        {59392, "Affiche ou masque la barre d'outils\nBarre d'outils"},
        {59393, "Affiche ou masque la barre d'état\nBarre d'état"},
        {59137, "MAJ"},
        {59138, "NUM"},
        {59139, "DEF"},
    };
    QMap<int, QString> table;
    for (const StringTemplate& s : ProgramResources::StringTable()) {
        // Looked up before the insert, because QMap replaces the value of an existing key and a
        // duplicate would go unnamed.
        EXPECT_FALSE(table.contains(s.id)) << "string " << s.id << " twice";
        table.insert(s.id, Text(s.text));
    }
    // With the sizes equal and each expected id found below, the table can hold no further string.
    // A missing id gives a null QString, which matches none of these texts.
    EXPECT_EQ(table.size(), static_cast<qsizetype>(std::size(expected)));
    for (const auto& [id, text] : expected) {
        EXPECT_EQ(table.value(id), QString::fromUtf8(text)) << "string " << id;
    }
    // An extra string already upsets the count above; this loop says which command it belongs to.
    for (int id : {32771, 32772, 32773, 32774, 32775, 32776, 32777, 32778, 32779, 32780, 32781}) {
        EXPECT_FALSE(table.contains(id)) << "command " << id << " must have no string";
    }
}

TEST(ResourceTables, DialogTemplatesAreFoundByNumber) {
    // The lookup must return the very template the accessor gives, hence the comparison of
    // addresses.
    EXPECT_EQ(ProgramResources::FindDialog(IDD_ABOUTBOX), &ProgramResources::AboutDialog());
    EXPECT_EQ(ProgramResources::FindDialog(IDD_MODE_EMPLOI), &ProgramResources::UsageDialog());
    // 128 is a number in use, but for a string, so the dialog lookup must not find it.
    EXPECT_EQ(ProgramResources::FindDialog(128), nullptr);
    for (const DialogTemplate* t :
         {&ProgramResources::AboutDialog(), &ProgramResources::UsageDialog()}) {
        EXPECT_STREQ(t->fontName, "MS Sans Serif");
        EXPECT_EQ(t->pointSize, 8);
    }
}

TEST(ResourcePictures, ToolBarStripHasOnePicturePerButtonInSixteenColours) {
    // Open, one camera per model (five today: 224 pixels), about.
    const int pictures = 2 + int(ModelCommands().size());
    // The expected width follows the command table: one more model asks for a strip 32 pixels
    // wider.
    const QImage strip = ProgramResources::ToolBarBitmap();
    ASSERT_FALSE(strip.isNull());
    EXPECT_EQ(strip.size(), QSize(pictures * 32, 32));
    EXPECT_EQ(strip.format(), QImage::Format_Indexed8);
    EXPECT_LE(strip.colorCount(), 16);
    QSet<QRgb> used;
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) used.insert(strip.pixel(x, y));
    }
    // pixel() goes through the colour table, so this counts colours really drawn, not palette
    // entries.
    EXPECT_LE(used.size(), 16);

    // Buttons show the pictures on a see-through background, and each
    // picture draws something.
    const QImage shown = ProgramResources::ToolBarImage();
    // The corner stands for the background and the centre of each square for its drawing: picture
    // 2 is probed at x = 2 * 32 + 16 = 80. A new picture must therefore be opaque at its centre.
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    for (int i = 0; i < pictures; ++i) {
        EXPECT_EQ(qAlpha(shown.pixel(i * 32 + 16, 16)), 255) << "picture " << i;
    }
}

TEST(ResourcePictures, ProgramIconComesInEveryDesktopSize) {
    const QIcon icon = ProgramResources::ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    // Other sizes may be present as well; only a missing one fails.
    for (int side : {16, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    }
    EXPECT_EQ(QImage(ProgramResources::kIconPath).size(), QSize(32, 32));
}

// The window's icon, taken from pixels decoded at build time, is pixel for
// pixel the program icon's PNG of each size it has.
TEST(ResourcePictures, WindowIconIsTheProgramIconsSmallSizes) {
    const QIcon window = ProgramResources::WindowIcon();
    const QIcon program = ProgramResources::ProgramIcon();
    // Here the list must match exactly, order included, so 128 and 256 stay with the program icon
    // alone.
    EXPECT_EQ(window.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    for (const QSize& size : window.availableSizes()) {
        const auto pixels = [&size](const QIcon& icon) {
            // Both sides are brought to one format, so that only the pixels can make them differ.
            return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        EXPECT_EQ(pixels(window), pixels(program)) << size.width();
    }
}

}  // namespace
