/*
 * Builds a dialog from its template in two passes: the first creates the controls in template
 * order as children of the box, the second links the tab stops. The box gets its font before
 * anything is measured, because dialog units are converted with that font. The names given in the
 * first pass are how the second finds the controls again. One control that cannot be made fails
 * the whole box.
 */
#include "CDialogBuilder.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

#include "CDialogStaticText.h"
#include "DialogUnits.h"

namespace {

// These must equal CDialog::IDOK and CDialog::IDCANCEL, because CDialog::RunBox hands the box's
// result on unchanged unless it is QDialog::Rejected.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

QString TextOf(const char* text) {
    // A null template text counts as empty.
    return QString::fromUtf8(text ? text : "");
}

QLabel* MakeStatic(const DialogItemTemplate& item, QDialog& box) {
    return new CDialogStaticText(CDialogBuilder::StaticText(item), &box);
}

// A picture control takes the natural size of its picture (32 by 32 pixels for
// an icon), whatever size the template gives it.
QLabel* MakeIcon(const DialogItemTemplate& item, QDialog& box) {
    QPixmap picture(TextOf(item.text));
    // The null result makes Build give up the whole box.
    if (picture.isNull()) return nullptr;
    const int side = box.style()->pixelMetric(QStyle::PM_LargeIconSize);
    if (picture.width() != side || picture.height() != side) {
        // The aspect ratio is kept, so with a side of 32 a 64 by 32 picture becomes 32 by 16, and
        // the label takes that size.
        picture = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    auto* label = new QLabel(&box);
    label->setPixmap(picture);
    label->setFixedSize(picture.size());
    return label;
}

QPushButton* MakeButton(const DialogItemTemplate& item, QDialog& box) {
    auto* button = new QPushButton(TextOf(item.text), &box);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take Enter away from the template's default button.
    button->setAutoDefault(false);
    button->setDefault(item.kind == DialogItemTemplate::Kind::DefPushButton);
    if (item.id == kIdOk || item.id == kIdCancel) {
        const int code = item.id;
        // The click comes long after this function returns, so the code is captured by value. With
        // the box as context, the connection ends when the box is destroyed.
        QObject::connect(button, &QPushButton::clicked, &box, [&box, code] { box.done(code); });
    }
    return button;
}

QGroupBox* MakeGroupBox(const DialogItemTemplate& item, QDialog& box) {
    auto* frame = new QGroupBox(TextOf(item.text), &box);
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

}  // namespace

// Only a reference is kept, so the template must outlive the builder.
CDialogBuilder::CDialogBuilder(const DialogTemplate& dialogTemplate) : m_template(dialogTemplate) {}

QString CDialogBuilder::ItemName(int index) {
    return QStringLiteral("item%1").arg(index);
}

QString CDialogBuilder::StaticText(const DialogItemTemplate& item) {
    const QString text = TextOf(item.text);
    if (item.noPrefix) return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "A && &B" becomes "A & B": the pair yields one '&' and its second half is skipped, while
        // the single one is dropped, as is one at the very end.
        if (text[i] != u'&') {
            shown += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            shown += u'&';
            ++i;
        }
    }
    return shown;
}

// The caller owns the box even though Qt also parents it to the owner; the owner must not be
// destroyed while the unique_ptr still holds the box.
std::unique_ptr<QDialog> CDialogBuilder::Build(QWidget* owner) const {
    if (m_template.cx <= 0 || m_template.cy <= 0) return nullptr;

    // CustomizeWindowHint turns off the default decorations, leaving just the title, system menu
    // and close button listed here.
    auto box = std::make_unique<QDialog>(owner, Qt::Dialog | Qt::CustomizeWindowHint |
                                                    Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                    Qt::WindowCloseButtonHint);
    box->setWindowTitle(TextOf(m_template.caption));
    box->setFont(DialogUnits::TemplateFont(m_template.fontName, m_template.pointSize));
    box->setSizeGripEnabled(false);

    const DialogUnits units(box->font());
    box->setFixedSize(units.ToPixels(m_template.cx, m_template.cy));

    for (std::size_t i = 0; i < m_template.items.size(); ++i) {
        const DialogItemTemplate& item = m_template.items[i];
        QWidget* control = BuildControl(item, *box, units);
        // Leaving here destroys the box together with the controls already made.
        if (!control) return nullptr;
        control->setObjectName(ItemName(static_cast<int>(i)));
        control->setProperty("controlId", item.id);
    }
    ChainTabOrder(*box);
    return box;
}

QWidget* CDialogBuilder::BuildControl(const DialogItemTemplate& item, QDialog& box,
                                      const DialogUnits& units) const {
    using Kind = DialogItemTemplate::Kind;
    const QRect rect = units.ToPixels(item.x, item.y, item.cx, item.cy);
    QWidget* control = nullptr;
    switch (item.kind) {
        case Kind::Static:
            control = MakeStatic(item, box);
            break;
        case Kind::PushButton:
        case Kind::DefPushButton:
            control = MakeButton(item, box);
            break;
        case Kind::GroupBox:
            control = MakeGroupBox(item, box);
            break;
        case Kind::Icon:
            control = MakeIcon(item, box);
            // A picture takes only its position from the template; setting the full rectangle
            // would go against its fixed size.
            if (control) control->move(rect.topLeft());
            return control;
    }
    // No null check is needed here, as only MakeIcon can return null and its case has already
    // returned.
    control->setGeometry(rect);
    control->setFocusPolicy(item.tabStop ? Qt::StrongFocus : Qt::NoFocus);
    return control;
}

// Template order is tab order; only tab-stop controls take the focus, and the
// first of them has it when the box opens.
void CDialogBuilder::ChainTabOrder(QDialog& box) const {
    // The last tab stop linked so far. With tab stops at items 0, 2 and 3, item 0 gets the focus,
    // then 0 is linked to 2 and 2 to 3.
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < m_template.items.size(); ++i) {
        if (!m_template.items[i].tabStop) continue;
        auto* control =
            box.findChild<QWidget*>(ItemName(static_cast<int>(i)), Qt::FindDirectChildrenOnly);
        if (!control) continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        else
            control->setFocus(Qt::OtherFocusReason);
        previous = control;
    }
}
