#pragma once

#include <string>

// The system's error texts in French, for the program's own messages on
// standard error: the C library's texts follow the system's language, most
// often English, while every other message of the program is French.
class FrenchSystemError {
public:
    // The text of `errorNumber` (an errno value); "erreur système N" for one
    // without a text here.
    static std::string Text(int errorNumber);
};
