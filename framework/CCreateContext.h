#pragma once

#include <QString>
#include <functional>

class CDocument;
class CSingleDocTemplate;
class CView;

// Window creation parameters: the outer rectangle of a frame in screen
// coordinates (-1: let the system choose) and its title.
struct CREATESTRUCT {
    int x = -1;
    int y = -1;
    int cx = -1;
    int cy = -1;
    QString title;
};

// What a frame needs to build its view while it is created.
struct CCreateContext {
    std::function<CView*()> newView;
    CDocument* pCurrentDoc = nullptr;
    CSingleDocTemplate* pNewDocTemplate = nullptr;
};
