/*
 * Shows a list of documents as clickable rows and reports a tapped row to the caller by its
 * position. open() is the way in, as the constructor is private: it builds the dialog, presents it
 * and returns it. A click goes through tapDocument(), which outside code may call too, and the
 * dialog stays open afterwards unless the callback closes it.
 */
#include "WoDocumentsDialog.h"

#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::workorders {

namespace {
ui::CardDialog::Options woDocumentsOptions()
{
    ui::CardDialog::Options o;
    o.title = QStringLiteral("WORK ORDER'S");
    o.titleHeight = 46;
    o.width = 520;
    o.margins = QMargins(0, 0, 0, 16);
    o.spacing = 8;
    o.bodyMargins = QMargins(20, 4, 20, 4);
    o.bodySpacing = 0;
    o.buttonMargins = QMargins();
    o.buttonWidth = 200;
    o.standAloneSize = QSize(800, 600);
    o.objectName = QStringLiteral("WoDocumentsDialog");
    return o;
}
} // namespace

WoDocumentsDialog *WoDocumentsDialog::open(QWidget *context, const QList<ArrWoDoc> &documents, OnDocument onDocument)
{
    auto *d = new WoDocumentsDialog(context, documents, std::move(onDocument));
    d->present();
    return d;
}

WoDocumentsDialog::WoDocumentsDialog(QWidget *context, const QList<ArrWoDoc> &documents, OnDocument onDocument)
    : ui::CardDialog(context, woDocumentsOptions()), m_onDocument(std::move(onDocument))
{
    QWidget *list = bodyWidget();
    QVBoxLayout *ll = body();
    // A row keeps just its index, so that index means the order the list had when open() was
    // called.
    for (int i = 0; i < documents.size(); ++i) {
        const ArrWoDoc &doc = documents.at(i);
        // A row: a rule under it, tinted under the pointer; its texts are its own.
        auto *row = new ui::LinkButton(QString(), list, {},
                                       ui::LinkButton::defaultShape()
                                           .corners(-1)
                                           .pad(-1, -1)
                                           .edge(QStringLiteral("bottom"), 1, ui::Role::Divider)
                                           .alignLeft()
                                           .hover(ui::Role::WorkOrderRowHover),
                                       ui::Role::Ink);
        row->setObjectName(QStringLiteral("woDocument"));
        row->setAccessibleName(doc.file_name.value_or(QString()));
        row->setMinimumHeight(40);
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(4, 0, 4, 0);
        ui::AppText::Style ns;
        ns.fontSize = 15;
        ns.underline = true;
        ns.color = ui::Theme::color(ui::Role::Link);
        auto *name = new ui::AppText(doc.file_name.value_or(QString()), ns, row);
        // A document without a date still gets its brackets, shown as "()".
        auto *date = new ui::AppText(QStringLiteral("(") + doc.created_at.value_or(QString()) + QStringLiteral(")"), 14, row);
        // The two texts lie on top of the button. Letting mouse events through makes a click on
        // them reach the row.
        for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(date)})
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        rl->addWidget(name, 1);
        rl->addWidget(date);
        // The index is captured by value; doc refers into the caller's list, which may be gone by
        // the time of the click.
        connect(row, &QPushButton::clicked, this, [this, i] { tapDocument(i); });
        ll->addWidget(row);
        m_rows.append(row);
    }
    addButton(QStringLiteral("OK"), [this] { finish(); });
}

void WoDocumentsDialog::tapDocument(int index)
{
    // Quietly ignores a tap once the dialog has finished, an index outside the rows, and an empty
    // callback, which would throw if called.
    if (!finished() && index >= 0 && index < m_rows.size() && m_onDocument)
        m_onDocument(this, index);
}

} // namespace orvane::workorders
