#pragma once

#include <QString>

#include "ResourceTemplates.h"

// The string resources: the framework's own texts (in English, translated
// by the program's translation), overridden or completed by the program's
// table registered at start-up.
class CStringTable {
public:
    // Adds the program's strings (a later registration wins for the same id).
    static void Register(const StringTableTemplate& table);
    // Forgets the program's strings (tests).
    static void Reset();

    // The text of `id`, or an empty text when there is none.
    static QString Load(int id);
    static bool Has(int id);

    // Part `index` of a string of fields separated by '\n' (a document string).
    static QString GetSubString(const QString& text, int index);
};

// Shorthand for CStringTable::Load.
inline QString AfxLoadString(int id) {
    return CStringTable::Load(id);
}
