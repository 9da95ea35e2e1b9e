#pragma once

#include "CDocument.h"
#include "CurrentPhoto.h"

// The program's document. Loading a photo fills the shared photo state, which
// the view reads at every paint, and the photo's parsed EXIF, which the
// document keeps. Nothing the framework does to it (new, a failed open)
// clears either: the view goes on showing the last photo loaded.
class CObturon3Doc : public CDocument {
public:
    bool OnNewDocument() override;
    // Loading: the current photo loads from the archive's file; a failed read throws
    // the file exception of its errno. Storing: nothing is ever written.
    void Serialize(CArchive& archive) override;

    const CurrentPhoto& Photo() const { return m_photo; }

private:
    CurrentPhoto m_photo;
};
