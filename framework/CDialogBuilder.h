#pragma once

#include <QString>
#include <memory>

#include "ResourceTemplates.h"

class QDialog;
class QWidget;
class DialogUnits;

// Makes the Qt box of a dialog template: a fixed-size dialog with the
// template's caption and font, and one widget per control placed at the
// template's dialog units converted to pixels.
//
// Each control widget is a direct child of the box, named "item<N>" after its
// place N (from 0) in the template, with the property "controlId" holding its
// identifier. Push buttons 1 (OK) and 2 (cancel) end the box with their
// identifier as result; other buttons do nothing.
class CDialogBuilder {
public:
    explicit CDialogBuilder(const DialogTemplate& dialogTemplate);

    // The new box, parented to `owner`; nullptr when the template cannot make
    // a box (no size, or a picture that cannot be loaded).
    std::unique_ptr<QDialog> Build(QWidget* owner) const;

    // The text a static control shows for its template text: unless the
    // template says otherwise, "&&" stands for '&' and a single '&' (which
    // would mark an access key) is not shown.
    static QString StaticText(const DialogItemTemplate& item);

    static QString ItemName(int index);

private:
    QWidget* BuildControl(const DialogItemTemplate& item, QDialog& box,
                          const DialogUnits& units) const;
    void ChainTabOrder(QDialog& box) const;

    const DialogTemplate& m_template;
};
