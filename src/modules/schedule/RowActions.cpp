/*
 * Runs what a schedule row can do: the row menu hands its node to the add, edit, delete and
 * duplicate actions, and the Sync dialog has its own opener. Edit prepares the provider's lists
 * and loads the drawer, while the other actions send a request through the provider. In a dialog
 * the sending button turns busy, the answer frees it, and the dialog then finishes or shows the
 * message in its error line. Dialogs and requests outlast the call that starts them, so callbacks
 * test guarded pointers first. The Sync ticks are stored per node in m_sync and outlast their
 * dialog.
 */
#include "modules/schedule/RowActions.h"

#include "modules/schedule/ScheduleWidgets.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::schedule {

namespace {

// One line of the Sync dialog: a name and its tick box; a tap anywhere toggles it.
class SyncTickLine : public QAbstractButton {
public:
    SyncTickLine(const QString &text, bool ticked, QWidget *parent) : QAbstractButton(parent)
    {
        setText(text);
        setObjectName(text);
        setCheckable(true);
        setChecked(ticked);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(44);
    }
    QSize sizeHint() const override { return {440, 44}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(scheduleFont(15, 500));
        p.setPen(Qt::black);
        p.drawText(rect().adjusted(4, 0, -40, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        art::draw(p, QRectF(width() - 34, (height() - 26) / 2.0, 26, 26), isChecked() ? art::Glyph::TickBox : art::Glyph::EmptyBox);
    }
};

// Codes the two ticks as one text. With no tick left the previous code stays: from both ("2"),
// clearing Masonry gives "0", and clearing RCC after that still leaves "0".
QString moduleTypeOf(bool rcc, bool masonry, const QString &previous)
{
    if (rcc && masonry)
        return QStringLiteral("2");
    if (rcc)
        return QStringLiteral("0");
    if (masonry)
        return QStringLiteral("1");
    return previous;
}

} // namespace

RowActions::RowActions(FetchApiProvider *fetch, HomeProvider *home, QWidget *context, QObject *parent)
    : QObject(parent), m_fetch(fetch), m_home(home), m_context(context)
{
}

// Returns as soon as the menu is shown, and null for a node without a record, such as the root.
// The menu deletes itself on closing, so the returned pointer must not be kept past that.
QMenu *RowActions::openMenu(Node *node, const QPoint &globalPos)
{
    if (!node || !node->data)
        return nullptr;
    auto *menu = new QMenu(m_context);
    menu->setObjectName(QStringLiteral("rowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    ui::setLook(menu, ui::Look(QStringLiteral("QMenu")).fill(ui::Role::Card).border(1, ui::Role::ScheduleMenuBorder)
                          .on(QStringLiteral("::item"), ui::Look().set(QStringLiteral("min-height"), ui::Look::pixels(48))
                                                            .padding(0, 24, 0, 12).ink(ui::Role::Ink))
                          .on(QStringLiteral("::item:selected"), ui::Look().fill(ui::Role::ScheduleTint))
                          .on(QStringLiteral("::separator"), ui::Look().set(QStringLiteral("height"), ui::Look::pixels(1))
                                                                 .fill(ui::Role::ScheduleRule).margin(0)));
    menu->setFont(scheduleFont(14, 500));
    menu->addAction(node->data->name()); // the header only closes the menu
    menu->addSeparator();
    // The menu is a child of m_context, not of this object, so its entries check that the actions
    // still exist. The node is held as a plain pointer and has to be alive when an entry is
    // chosen.
    QPointer<RowActions> self(this);
    menu->addAction(art::icon(art::Glyph::PlusCircle, 20), QStringLiteral("ADD"), this, [self, node] {
        if (self)
            self->openAddChild(node);
    });
    menu->addAction(art::icon(art::Glyph::Pencil, 20), QStringLiteral("EDIT"), this, [self, node] {
        if (self)
            self->edit(node);
    });
    menu->addAction(art::icon(art::Glyph::Bin, 20), QStringLiteral("DELETE"), this, [self, node] {
        if (self)
            self->openDelete(node);
    });
    menu->addAction(art::icon(art::Glyph::Duplicate, 20), QStringLiteral("CREATE DUPLICATE"), this, [self, node] {
        if (self)
            self->duplicate(node);
    });
    menu->popup(globalPos);
    return menu;
}

void RowActions::edit(Node *node)
{
    if (!m_fetch || !m_home || !node || !node->data)
        return;
    // The sibling and subtree lists are prepared for this node before the drawer opens, and the
    // selection is loaded last. Passing the arena along keeps the node alive while it is selected.
    // Without an openDrawer callback the selection is still loaded.
    m_fetch->prepareSiblingItems(node);
    m_fetch->prepareSubtreeList(node);
    if (openDrawer)
        openDrawer();
    m_home->setSelectedStartDateDrawer(m_fetch->arena(), node, node->data, node->data->name(), node->data->endDate(),
                                       node->data->startDate());
}

// Builds and opens the dialog that adds a child below the node. It returns at once with the open
// dialog, or with null when the provider, the node or its record is absent; the outcome arrives
// later in the ADD callback.
ScheduleDialog *RowActions::openAddChild(Node *node)
{
    if (!m_fetch || !node || !node->data)
        return nullptr;
    const PmsStructure &item = *node->data;
    auto *d = new ScheduleDialog(m_context, QStringLiteral("ADD TO ") + item.name().toUpper(), true);
    d->setObjectName(QStringLiteral("addChildDialog"));
    auto *body = new QWidget(d->card());
    body->setFixedWidth(500);
    auto *lay = new QVBoxLayout(body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(12);
    // A missing or unreadable date reads as its sentinel, so the line appears only when both ends
    // are known; an activity with a start but no end gets none.
    if (item.startDate() != noStartDate() && item.endDate() != noEndDate()) {
        QLabel *line = scheduleLabel(QStringLiteral("*") + item.name() + QStringLiteral(" - ") + shownDate(item.startDate()) +
                                         QStringLiteral(" to ") + shownDate(item.endDate()) + QStringLiteral("*"),
                                     14, 500, Qt::black, body);
        line->setObjectName(QStringLiteral("datesLine"));
        line->setAlignment(Qt::AlignCenter);
        lay->addWidget(line);
    }
    QLineEdit *title = scheduleField(QStringLiteral("Please Enter Title"), body);
    title->setObjectName(QStringLiteral("childTitle"));
    auto *start = new TapLineEdit(QStringLiteral("Select Start Date"), body);
    start->setObjectName(QStringLiteral("childStart"));
    auto *end = new TapLineEdit(QStringLiteral("Select End Date"), body);
    end->setObjectName(QStringLiteral("childEnd"));
    QLineEdit *remark = scheduleField(QStringLiteral("Please Enter Remark"), body);
    remark->setObjectName(QStringLiteral("childRemark"));
    QLabel *error = errorLine(body);
    for (QWidget *w : std::initializer_list<QWidget *>{title, start, end, remark, error})
        lay->addWidget(w);
    d->content()->addWidget(body);

    // The chosen dates live with the dialog (each opening starts without them).
    auto chosenStart = std::make_shared<std::optional<QDate>>();
    // The handlers below capture by value, so the dates sit behind shared pointers: a day set in
    // one picker is then seen by the other picker and by ADD.
    auto chosenEnd = std::make_shared<std::optional<QDate>>();
    QPointer<ScheduleDialog> dialog(d);
    connect(start, &TapLineEdit::tapped, d, [=] {
        chosenEnd->reset(); // choosing a start clears the end
        end->clear();
        // The picker spans the sentinel bounds and opens on the day chosen before, or on today the
        // first time. The end has already been cleared by the tap itself, whatever the picker
        // answers.
        pickCalendarDate(dialog, noStartDate(), chosenStart->value_or(QDate::currentDate()), noEndDate(),
                         [=](std::optional<QDate> day) {
                             if (!dialog || !day || *day == *chosenStart)
                                 return;
                             *chosenStart = day;
                             start->setText(shownDate(*day));
                         });
    });
    connect(end, &TapLineEdit::tapped, d, [=] {
        // The chosen start is the lower bound for the end: after 5 March 2024 the picker begins at
        // that day and also opens on it until an end has been picked. Without a start the bound is
        // 1 January 2000 and the picker opens on today.
        const QDate first = chosenStart->value_or(noStartDate());
        const QDate initial = chosenEnd->has_value() ? **chosenEnd : chosenStart->value_or(QDate::currentDate());
        pickCalendarDate(dialog, first, initial, noEndDate(), [=](std::optional<QDate> day) {
            // No day means that nothing was picked. An unset chosenEnd equals no day, so the first
            // pick passes this test, while picking the same day again changes nothing.
            if (!dialog || !day || *day == *chosenEnd)
                return;
            *chosenEnd = day;
            end->setText(shownDate(*day));
        });
    });
    d->addButton(QStringLiteral("CLOSE"), [dialog] {
        if (dialog)
            dialog->finish();
    });
    QPointer<FetchApiProvider> fetch(m_fetch);
    // Added without an action because the handler needs the button itself, to test and set its
    // busy state and to hand it to the request.
    QPushButton *add = d->addButton(QStringLiteral("ADD"), {});
    connect(add, &QPushButton::clicked, d, [=] {
        if (!fetch || isBusy(add))
            return;
        setError(error, QString());
        // The dialog closes on success; an answer the provider finds wanting
        // leaves ADD for another try (so for DELETE and Yes below).
        fetch->addChildPms(node, *chosenStart, *chosenEnd, title->text(), remark->text(), ui::RoadOptions().noLoading().button(add).repeats(),
                           [=](bool ok, const QString &message) {
                               // The dialog may be closed while the request runs. This test has to
                               // come before any use of the button or the error line, which are
                               // plain pointers to parts of the dialog.
                               if (!dialog)
                                   return;
                               setBusy(add, false);
                               if (ok)
                                   dialog->finish();
                               else
                                   setError(error, message); // kept as typed
                           });
        // Blocks further clicks until the answer. The callback clears this state, so the answer
        // has to come after this line has set it.
        setBusy(add, true);
    });
    d->open();
    return d;
}

// Asks before deleting and sends the request only from the DELETE button. The subtree list is
// prepared first because the question takes its name from there. Returns null without a provider,
// node or record.
ScheduleDialog *RowActions::openDelete(Node *node)
{
    if (!m_fetch || !node || !node->data)
        return nullptr;
    m_fetch->prepareSubtreeList(node);
    // The first row of the prepared list names the activity, with an empty text if that row has no
    // name. The node's own name is used only when there is no list or it is empty.
    const QString name = m_fetch->singleDimensionArray && !m_fetch->singleDimensionArray->isEmpty()
                             ? m_fetch->singleDimensionArray->first().pmsCategoryName.value_or(QString())
                             : node->data->name();
    auto *d = new ScheduleDialog(m_context, QStringLiteral("DELETE"), true);
    d->setObjectName(QStringLiteral("deleteDialog"));
    QLabel *text = scheduleLabel(QStringLiteral("Are you Sure, You Want to Delete \"") + name +
                                     QStringLiteral("\" as It Will Affect All your Sub-Categories."),
                                 15, 400, Qt::black, d->card());
    text->setObjectName(QStringLiteral("deleteText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFixedWidth(460);
    d->content()->addWidget(text);
    QLabel *error = errorLine(d->card());
    error->setAlignment(Qt::AlignCenter);
    d->content()->addWidget(error);
    QPointer<ScheduleDialog> dialog(d);
    d->addButton(QStringLiteral("CLOSE"), [dialog] {
        if (dialog)
            dialog->finish();
    });
    QPointer<FetchApiProvider> fetch(m_fetch);
    QPushButton *del = d->addButton(QStringLiteral("DELETE"), {});
    connect(del, &QPushButton::clicked, d, [=] {
        if (!fetch || isBusy(del))
            return; // sent once
        setError(error, QString());
        fetch->deletePms(node, ui::RoadOptions().noLoading().button(del).repeats(), [=](bool ok, const QString &message) {
            // Same order as in the ADD answer: the dialog is tested first, then the button is
            // freed, and only then is the result shown.
            if (!dialog)
                return;
            setBusy(del, false);
            if (ok)
                dialog->finish();
            else
                setError(error, message); // the activity stays
        });
        setBusy(del, true);
    });
    d->open();
    return d;
}

// Sends straight away without asking. Success shows nothing here; a failure puts the message in a
// snack bar, provided the widget still exists when the answer comes.
void RowActions::duplicate(Node *node)
{
    if (!m_fetch || !node)
        return;
    QPointer<QWidget> context(m_context);
    m_fetch->duplicatePms(node, ui::RoadOptions(), [context](bool ok, const QString &message) {
        if (!ok && context)
            ui::SnackBar::showMessage(context, message, 3000);
    });
}

ScheduleDialog *RowActions::openSync(Node *node)
{
    if (!m_fetch || !node || !node->data)
        return nullptr;
    // The first opening for a node creates an entry with no ticks and type "0"; later openings
    // find the ticks as they were left. The reference is used only while this dialog is built,
    // since a later insertion into the hash can invalidate it.
    SyncState &state = m_sync[node];
    // Opening only ever sets ticks, never clears them.
    if (node->data->rcc_slab_sync.value_or(QString()) == QLatin1String("1")) {
        // The record uses the codes of moduleTypeOf: "0" ticks RCC, "1" Masonry and "2" both.
        const QString kind = node->data->project_slab_masnory_type.value_or(QString());
        if (kind == QLatin1String("0") || kind == QLatin1String("2"))
            state.rcc = true;
        if (kind == QLatin1String("1") || kind == QLatin1String("2"))
            state.masonry = true;
    }
    // Recomputed because the record may have added a tick: a stored RCC tick with type "0" and a
    // synced record of kind "1" leave both ticked, which gives "2".
    state.moduleType = moduleTypeOf(state.rcc, state.masonry, state.moduleType);

    auto *d = new ScheduleDialog(m_context,
                                 QStringLiteral("Are you sure, \nYou want to Sync ") + node->data->name() +
                                     QStringLiteral(" with R.C.C Structure's Slab & Estimated Dates?\nOnce Synced. Current Changes will be Replaced."),
                                 true);
    d->setObjectName(QStringLiteral("syncDialog"));
    d->setCardWidth(520);
    auto *line = new QFrame(d->card());
    line->setFrameShape(QFrame::HLine);
    ui::setLook(line, ui::Look().ink(ui::Role::ScheduleRule));
    d->content()->addWidget(line);
    auto *rcc = new SyncTickLine(QStringLiteral("RCC"), state.rcc, d->card());
    auto *masonry = new SyncTickLine(QStringLiteral("Masonry"), state.masonry, d->card());
    d->content()->addWidget(rcc);
    d->content()->addWidget(masonry);
    QLabel *error = errorLine(d->card());
    d->content()->addWidget(error);
    QPointer<RowActions> self(this);
    // Stores the ticks at each toggle rather than on Yes, so closing with No keeps them for the
    // next opening. The entry is looked up again here instead of reusing the reference from above.
    const auto follow = [self, node, rcc, masonry] {
        if (!self)
            return;
        SyncState &s = self->m_sync[node];
        s.rcc = rcc->isChecked();
        s.masonry = masonry->isChecked();
        s.moduleType = moduleTypeOf(s.rcc, s.masonry, s.moduleType);
    };
    // Connected after the lines received their first ticks, so building the dialog does not run
    // the handler.
    connect(rcc, &QAbstractButton::toggled, d, follow);
    connect(masonry, &QAbstractButton::toggled, d, follow);
    QPointer<ScheduleDialog> dialog(d);
    // Two buttons that fit the 520 card beside each other.
    d->addButton(QStringLiteral("No"), [dialog] {
        if (dialog)
            dialog->finish();
    }, true, 220);
    QPointer<FetchApiProvider> fetch(m_fetch);
    QPushButton *yes = d->addButton(QStringLiteral("Yes"), {}, true, 220);
    connect(yes, &QPushButton::clicked, d, [=] {
        if (!fetch || !self || isBusy(yes))
            return; // sent once
        setError(error, QString());
        // The type is read from m_sync at the click, so it reflects toggles made since the dialog
        // opened. That is why the handler also needs this object to be alive.
        fetch->syncPms(node, self->m_sync.value(node).moduleType, ui::RoadOptions().noLoading().button(yes).repeats(),
                       [=](bool ok, const QString &message) {
                           if (!dialog)
                               return;
                           setBusy(yes, false);
                           if (ok)
                               dialog->finish();
                           else
                               setError(error, message);
                       });
        setBusy(yes, true);
    });
    d->open();
    return d;
}

} // namespace orvane::schedule
