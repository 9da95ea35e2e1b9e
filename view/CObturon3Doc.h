#pragma once

#include "CDocument.h"

// The program's document. It holds nothing: loading a photo fills the shared
// photo state, which the view reads at every paint.
class CObturon3Doc : public CDocument {
public:
    bool OnNewDocument() override;
    // Loading: the current photo loads from the archive's file; a failed read throws
    // the file exception of its errno. Storing: nothing is ever written.
    void Serialize(CArchive& archive) override;
};
