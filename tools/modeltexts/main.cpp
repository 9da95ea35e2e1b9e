// Writes a document from its template, every {{models:KEY}} replaced by the
// list of camera models in the form KEY (see ModelTexts.h):
//   obturon3-model-texts <template> <output>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ModelTexts.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: obturon3-model-texts <template> <output>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    if (!(text << in.rdbuf())) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }
    std::string unknownKey;
    const std::optional<std::string> filled = ModelTexts::Filled(text.str(), unknownKey);
    if (!filled) {
        std::cerr << argv[1] << ": no list of models named " << unknownKey << '\n';
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    if (!(out << *filled) || !out.flush()) {
        std::cerr << "cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
