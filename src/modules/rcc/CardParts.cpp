/*
 * Builds the pieces of a structure card as plain functions: each creates its widgets under the
 * given parent and returns a layout or a row for the caller to place. The states arrive as text
 * codes compared exactly, so an empty or unknown code falls into the "else" look instead of
 * failing. Nothing is stored between calls; a changed state means building the piece again.
 */
#include "modules/rcc/CardParts.h"

#include "modules/rcc/RccWidgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace orvane::rcc {

// The two rules differ for a missing status: an empty status counts as done without a headline (""
// is not "0") but as open with one ("" is not "1").
bool completionDone(const QString &completTitle, const QString &completStatus)
{
    if (completTitle.isEmpty())
        return completStatus != QLatin1String("0");
    return completStatus == QLatin1String("1");
}

QHBoxLayout *cardTitleRow(const QString &number, const QString &completTitle, const QString &completStatus,
                          QWidget *parent)
{
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(textLabel(number, 17, 700, Qt::black, parent));
    // Either the stretch or the headline takes the spare width, so the completion mark ends up at
    // the right edge in both cases.
    if (completTitle.isEmpty()) {
        title->addStretch(1);
    } else {
        auto *mid = textLabel(completTitle, 14, 600, art::blue(), parent);
        mid->setObjectName(QStringLiteral("completTitle"));
        mid->setAlignment(Qt::AlignCenter);
        title->addWidget(mid, 1);
    }
    const bool done = completionDone(completTitle, completStatus);
    auto *status = ui::markLabel(done ? ui::Mark::Check : ui::Mark::Circle, 22, parent);
    status->setObjectName(done ? QStringLiteral("slabDone") : QStringLiteral("slabOpen"));
    title->addWidget(status);
    return title;
}

QHBoxLayout *drawingsHeader(QWidget *parent)
{
    auto *head = new QHBoxLayout;
    head->addWidget(textLabel(QStringLiteral("VERIFIED"), 13, 700, QColor(0x42, 0x42, 0x42), parent));
    head->addSpacing(24);
    head->addWidget(textLabel(QStringLiteral("DRAWINGS"), 13, 700, QColor(0x42, 0x42, 0x42), parent), 1);
    return head;
}

// The three codes act independently: submitReport picks the warning or the verify mark, issuse
// drives the title colour, the "Issues" button, the end mark and the tap. With issuse neither "0"
// nor "1" the title is black, there is no button, and the row still opens. Callbacks are copied
// out of the spec, so it need not outlive the call.
ui::TapFrame *drawingRow(const DrawingRowSpec &spec, QWidget *parent)
{
    auto *row = new ui::TapFrame(parent);
    row->setObjectName(QStringLiteral("drawingRow"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(10, 6, 10, 6);
    h->setSpacing(10);
    if (spec.submitReport == QLatin1String("1")) {
        auto *warn = markButton(ui::Mark::Warning, 20, QStringLiteral("Issues"), row);
        warn->setObjectName(QStringLiteral("drawingIssueMark"));
        // The handler is chosen while the row is built: onWarning if set, else onIssues. With
        // neither set the click does nothing.
        QObject::connect(warn, &QToolButton::clicked, row, [cb = spec.onWarning ? spec.onWarning : spec.onIssues] {
            if (cb)
                cb();
        });
        h->addWidget(warn);
    } else {
        const bool verified = spec.verify == QLatin1String("1");
        auto *mark = ui::markLabel(verified ? ui::Mark::BlueCheck : ui::Mark::Circle, 20, row);
        mark->setObjectName(verified ? QStringLiteral("drawingVerified") : QStringLiteral("drawingUnverified"));
        mark->setContentsMargins(3, 0, 3, 0);
        // 20 pixels of mark plus 3 on either side make the width of 26.
        mark->setFixedSize(26, 20);
        h->addWidget(mark);
    }
    const bool inactive = spec.issuse == QLatin1String("0");
    auto *t = textLabel(spec.title, 14, 500, inactive ? art::grey() : QColor(Qt::black), row);
    t->setObjectName(QStringLiteral("drawingTitle"));
    h->addWidget(t, 1);
    const bool hasIssues = spec.issuse == QLatin1String("1");
    // The button is created even when it will not be shown, because its size hint gives the exact
    // width to reserve. For rows without issues it is deleted before it ever joins the layout,
    // which keeps titles and end marks aligned between rows.
    auto *b = outlineButton(QStringLiteral("Issues"), QStringLiteral("rccOutline"), row);
    if (hasIssues) {
        QObject::connect(b, &QPushButton::clicked, row, [cb = spec.onIssues] {
            if (cb)
                cb();
        });
        h->addWidget(b);
    } else if (spec.reserveIssuesRoom) {
        h->addSpacing(b->sizeHint().width());
        delete b;
    } else {
        delete b;
    }
    auto *end = ui::markLabel(hasIssues ? ui::Mark::Check : ui::Mark::Circle, 20, row);
    end->setObjectName(hasIssues ? QStringLiteral("drawingEndDone") : QStringLiteral("drawingEndOpen"));
    h->addWidget(end);
    h->addWidget(markLabel(art::Mark::Arrow, 18, row));
    // Without a tap handler the row opens nothing; that is the case just for issuse "0" with
    // openWhenInactive unset.
    if (!inactive || spec.openWhenInactive)
        row->setOnTap([cb = spec.onRevisions] {
            if (cb)
                cb();
        });
    return row;
}

ui::TapFrame *checkRow(const QString &title, bool done, const QString &objectName, std::function<void()> onTap,
                       QWidget *parent)
{
    auto *row = new ui::TapFrame(parent);
    row->setObjectName(objectName);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(10, 8, 10, 8);
    h->addWidget(textLabel(title, 14, 500, Qt::black, row), 1);
    auto *mark = ui::markLabel(done ? ui::Mark::Check : ui::Mark::Circle, 20, row);
    mark->setObjectName(done ? QStringLiteral("checkDone") : QStringLiteral("checkOpen"));
    h->addWidget(mark);
    h->addWidget(markLabel(art::Mark::Arrow, 18, row));
    row->setOnTap(std::move(onTap));
    return row;
}

} // namespace orvane::rcc
