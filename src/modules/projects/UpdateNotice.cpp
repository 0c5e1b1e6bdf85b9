/*
 * Builds a frameless modal dialog that names two versions and offers two captioned buttons. show()
 * creates it over the caller's window, opens it without blocking and hands back the pointer. The
 * dialog deletes itself on closing, so that pointer must not be kept beyond then. Both buttons end
 * in accept(), and press() finds them by caption.
 */
#include "modules/projects/UpdateNotice.h"

#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::projects {

UpdateNotice *UpdateNotice::show(QWidget *context, const QString &builtInVersion, const QString &installedVersion)
{
    // The parent is the top-level window around context, not context itself; with a null context
    // the dialog has no parent.
    auto *d = new UpdateNotice(context ? context->window() : nullptr, builtInVersion, installedVersion);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

UpdateNotice::UpdateNotice(QWidget *parent, const QString &builtInVersion, const QString &installedVersion)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("UpdateNotice"));
    setModal(true);
    setAttribute(Qt::WA_StyledBackground, true);
    // The look takes the object name set above, so setObjectName() has to come first.
    ui::setLook(this, ui::CardFrame::look(objectName(), ui::CardFrame::Shape().outlined(ui::Role::UpdateNoticeBorder).corners(12)));
    setFixedWidth(420);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(28, 24, 28, 24);
    col->setSpacing(10);
    ui::AppText::Style title;
    title.fontSize = 20;
    title.weight = 700;
    title.align = Qt::AlignCenter;
    col->addWidget(new ui::AppText(QStringLiteral("New Update Available"), title, this));
    ui::AppText::Style body;
    body.fontSize = 15;
    body.align = Qt::AlignCenter;
    body.wrap = true;
    col->addWidget(new ui::AppText(QStringLiteral("Do you really want to update to ") + builtInVersion + QStringLiteral("?"), body, this));
    body.color = ui::Theme::color(ui::Role::MutedInk);
    body.fontSize = 13;
    col->addWidget(new ui::AppText(QStringLiteral("(current version ") + installedVersion + QStringLiteral(")"), body, this));
    col->addSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    for (const QString &caption : {QStringLiteral("UPDATE"), QStringLiteral("CLOSE")}) {
        auto *b = new ui::SimpleButton(caption, this, [this] { accept(); });
        row->addWidget(b);
    }
    col->addLayout(row);
}

bool UpdateNotice::press(const QString &caption)
{
    // The caption must match exactly, case included: "UPDATE" is found, "Update" gives false. The
    // walk ends at the first match, since the click closes the dialog.
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == caption) {
            b->click();
            return true;
        }
    return false;
}

void UpdateNotice::keyPressEvent(QKeyEvent *e)
{
    // Escape does not dismiss it either; only its buttons do.
    if (e->key() == Qt::Key_Escape)
        return;
    // All other keys reach the base class, which would answer Escape with reject() and so close
    // the dialog.
    QDialog::keyPressEvent(e);
}

} // namespace orvane::projects
