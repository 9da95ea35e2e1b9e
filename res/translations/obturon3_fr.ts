<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>CStringTable</name>
    <message>
        <source>For Help, press F1</source>
        <translation>Pour l&apos;aide, appuyez sur F1</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>MAJ</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>DEF</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>sans nom</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>L&apos;ouverture du document a échoué.</translation>
    </message>
    <message>
        <source>Failed to create empty document.</source>
        <translation>La création d&apos;un document vide a échoué.</translation>
    </message>
    <message>
        <source>Failed to start printing.</source>
        <translation>L&apos;impression n&apos;a pas pu démarrer.</translation>
    </message>
    <message>
        <source>No file to print: give it after /p or /pt.</source>
        <translation>Aucun fichier à imprimer : indiquez-le après /p ou /pt.</translation>
    </message>
    <message>
        <source>Failed to launch help.</source>
        <translation>Le démarrage de l&apos;aide a échoué.</translation>
    </message>
    <message>
        <source>Internal application error.</source>
        <translation>Erreur d&apos;application interne.</translation>
    </message>
    <message>
        <source>Command failed.</source>
        <translation>La commande a échoué.</translation>
    </message>
    <message>
        <source>System registry entries have been removed and the INI file (if any) was deleted.</source>
        <translation>Les entrées du registre Système ont été supprimées et le fichier INI (si besoin est) a été effacé.</translation>
    </message>
    <message>
        <source>No printers are installed. Install a printer before printing.</source>
        <translation>Aucune imprimante n&apos;est installée. Installez une imprimante avant d&apos;imprimer.</translation>
    </message>
    <message>
        <source>The printer %1 cannot be found.</source>
        <translation>L&apos;imprimante %1 est introuvable.</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>Impossible de trouver %1.</translation>
    </message>
    <message>
        <source>%1 contains an invalid path.</source>
        <translation>%1 contient un chemin non valide.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Trop de fichiers ouverts.</translation>
    </message>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>L&apos;accès à %1 a été refusé.</translation>
    </message>
    <message>
        <source>%1 is not a file that can be opened for reading.</source>
        <translation>%1 n&apos;est pas un fichier que l&apos;on peut ouvrir en lecture.</translation>
    </message>
    <message>
        <source>A hardware I/O error was reported while accessing %1.</source>
        <translation>Une erreur matérielle d&apos;entrée-sortie s&apos;est produite lors de l&apos;accès à %1.</translation>
    </message>
    <message>
        <source>A sharing violation occurred while accessing %1.</source>
        <translation>Une violation de partage s&apos;est produite lors de l&apos;accès à %1.</translation>
    </message>
    <message>
        <source>A locking violation occurred while accessing %1.</source>
        <translation>Une violation de verrouillage s&apos;est produite lors de l&apos;accès à %1.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Le disque est plein.</translation>
    </message>
    <message>
        <source>An attempt was made to read past the end of %1.</source>
        <translation>Une lecture a été tentée au-delà de la fin de %1.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>%1 cannot be read now: no data is available.</source>
        <translation>%1 ne peut pas être lu maintenant : aucune donnée n&apos;est disponible.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Lecteur</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
</context>
<context>
    <name>QPrintSettingsOutput</name>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source>
        <translation>Indiquez des pages ou des intervalles séparés par des virgules. Un intervalle s&apos;écrit avec deux numéros séparés par un tiret. Par exemple, 3,5-7,9 imprime les pages 3, 5, 6, 7 et 9.</translation>
    </message>
    <message>
        <source>Double Sided Printing</source>
        <translation>Recto verso</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Long side binding</source>
        <translation>Reliure sur le bord long</translation>
    </message>
    <message>
        <source>Short side binding</source>
        <translation>Reliure sur le bord court</translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>Invalid Pages Definition</source>
        <translation>Pages mal définies</translation>
    </message>
    <message>
        <source>%1 does not follow the correct syntax. Please use &apos;,&apos; to separate ranges and pages, &apos;-&apos; to define ranges and make sure ranges do not intersect with each other.</source>
        <translation>%1 ne suit pas la syntaxe attendue. Séparez les pages et les intervalles par « , », écrivez un intervalle avec « - » et veillez à ce que les intervalles ne se chevauchent pas.</translation>
    </message>
    <message>
        <source>Duplex Settings Conflicts</source>
        <translation>Réglages du recto verso en conflit</translation>
    </message>
    <message>
        <source>There are conflicts in duplex settings. Do you want to fix them?</source>
        <translation>Des réglages du recto verso sont en conflit. Voulez-vous les corriger ?</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesDialog</name>
    <message>
        <source>Printer Properties</source>
        <translation>Propriétés de l&apos;imprimante</translation>
    </message>
    <message>
        <source>Page Setup Conflicts</source>
        <translation>Mise en page en conflit</translation>
    </message>
    <message>
        <source>There are conflicts in page setup options. Do you want to fix them?</source>
        <translation>Des options de mise en page sont en conflit. Voulez-vous les corriger ?</translation>
    </message>
    <message>
        <source>Advanced Option Conflicts</source>
        <translation>Options avancées en conflit</translation>
    </message>
    <message>
        <source>There are conflicts in some advanced options. Do you want to fix them?</source>
        <translation>Des options avancées sont en conflit. Voulez-vous les corriger ?</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesWidget</name>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>There are conflicts in some options. Please fix them.</source>
        <translation>Des options sont en conflit. Veuillez les corriger.</translation>
    </message>
</context>
<context>
    <name>QCupsJobWidget</name>
    <message>
        <source>Banner page at start</source>
        <translation>Page de garde au début</translation>
    </message>
    <message>
        <source>Banner page at end</source>
        <translation>Page de garde à la fin</translation>
    </message>
</context>
<context>
    <name>QPageSize</name>
    <message>
        <source>Letter Plus</source>
        <translation>Lettre Plus</translation>
    </message>
    <message>
        <source>Letter Small</source>
        <translation>Lettre réduit</translation>
    </message>
    <message>
        <source>A4 Small</source>
        <translation>A4 réduit</translation>
    </message>
    <message>
        <source>PRC 32K Big</source>
        <translation>PRC 32K grand</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>Relevé</translation>
    </message>
    <message>
        <source>Architect A</source>
        <translation>Architecture A</translation>
    </message>
    <message>
        <source>Architect B</source>
        <translation>Architecture B</translation>
    </message>
    <message>
        <source>Architect C</source>
        <translation>Architecture C</translation>
    </message>
    <message>
        <source>Architect D</source>
        <translation>Architecture D</translation>
    </message>
    <message>
        <source>Architect E</source>
        <translation>Architecture E</translation>
    </message>
</context>
</TS>
