/*
 * Lets the user edit a payment schedule on screen. The constructor builds the fixed parts and
 * sends the template request; a spinner stands in for the page until PaymentSchedule accepts the
 * answer. User actions change m_schedule first and the widgets are then redrawn from it:
 * updateContent() rebuilds the row blocks, while refreshValues() updates fields in place during
 * typing. Block callbacks hold a row number, so the blocks must be rebuilt whenever rows are
 * added, removed or reordered. Request and dialog callbacks check a QPointer, because the screen
 * may be gone when they run.
 */
#include "modules/paymentterms/PaymentScheduleScreen.h"

#include "modules/paymentterms/PaymentTermRecords.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "ui/SalesDialog.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/CalendarDateDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/DragScroll.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/Look.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::paymentterms {

namespace {

// Marks a drag as coming from a DragHandle; ScheduleRowsArea accepts a drag only with this type,
// and its data is the row number as decimal text.
constexpr char kRowMime[] = "application/x-orvane-schedule-row";

ui::AppText *scheduleText(const QString &text, qreal size, int weight, QWidget *parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.align = align;
    return new ui::AppText(text, s, parent);
}

QLineEdit *scheduleField(const QString &hint, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setPlaceholderText(hint);
    e->setMinimumHeight(36);
    ui::setLook(e, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Outline).radius(5).padding(0, 8).fill(ui::Role::Surface).font(14)
                       .on(QStringLiteral(":focus"), ui::Look().border(1.5, ui::Role::Ink)));
    return e;
}

// Opens the chooser or picker of a read-only field on a click.
class TapFilter : public QObject {
public:
    // The filter becomes a child of the object it is given, so it is deleted together with the
    // field it watches.
    TapFilter(QObject *parent, std::function<void()> onTap) : QObject(parent), m_onTap(std::move(onTap)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && m_onTap) {
            m_onTap();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onTap;
};

// The handle a block is dragged by.
class DragHandle : public QLabel {
public:
    // The row number is fixed for the handle's life. It stays right because updateContent() builds
    // new blocks, handles included, after each change of the row order.
    DragHandle(int row, QWidget *parent) : QLabel(parent), m_row(row)
    {
        setPixmap(QIcon(QStringLiteral(":/orvane/icons/drag-handle.svg")).pixmap(22, 22));
        setFixedSize(26, 26);
        setCursor(Qt::OpenHandCursor);
        setToolTip(QStringLiteral("Drag to move"));
    }

protected:
    void mousePressEvent(QMouseEvent *e) override { m_press = e->position().toPoint(); }
    // The drag begins only once the pointer has left the press point by the platform's drag
    // distance, measured as |dx| + |dy|, so a shaky click does not start one. With a distance of
    // 10, a move by 6 and 5 counts as 11 and starts it.
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (!(e->buttons() & Qt::LeftButton) || (e->position().toPoint() - m_press).manhattanLength() < QApplication::startDragDistance())
            return;
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setData(QString::fromLatin1(kRowMime), QByteArray::number(m_row));
        drag->setMimeData(mime);
        drag->setPixmap(parentWidget()->grab().scaledToWidth(320, Qt::SmoothTransformation));
        // exec() returns only when the drag has ended. A drop in between rebuilds the blocks and
        // schedules this handle for deletion, so nothing here may use the handle after this call.
        drag->exec(Qt::MoveAction);
    }

private:
    int m_row;
    QPoint m_press;
};

} // namespace

// The column of row blocks; a block dropped on it moves to the place under the pointer.
class ScheduleRowsArea : public QWidget {
public:
    ScheduleRowsArea(QWidget *parent, std::function<void(int, int)> onMove) : QWidget(parent), m_onMove(std::move(onMove))
    {
        setAcceptDrops(true);
        ui::setDragScrollAllowed(this, false);
    }
    // In row order, so a position here is a row number. updateContent() renews the list with each
    // rebuild; dropEvent() relies on it to match the widgets on screen.
    QList<QWidget *> blocks;

protected:
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        if (e->mimeData()->hasFormat(QString::fromLatin1(kRowMime)))
            e->acceptProposedAction();
    }
    // The format is not checked again: Qt sends move events only after the enter event was
    // accepted.
    void dragMoveEvent(QDragMoveEvent *e) override { e->acceptProposedAction(); }
    // The target is the first block whose bottom edge lies below the pointer, so a drop in a gap
    // goes to the block after it, and one below them all to the last. With three blocks 100 high
    // and 10 apart, the bottoms are 99, 209 and 319: y = 105 gives 1 and y = 400 gives 2. A block
    // dropped on itself gives from == to, which PaymentSchedule::move() ignores.
    void dropEvent(QDropEvent *e) override
    {
        const int from = e->mimeData()->data(QString::fromLatin1(kRowMime)).toInt();
        const int y = e->position().toPoint().y();
        int to = int(blocks.size()) - 1;
        for (int i = 0; i < blocks.size(); ++i) {
            if (y < blocks.at(i)->geometry().bottom()) {
                to = i;
                break;
            }
        }
        e->acceptProposedAction();
        if (m_onMove)
            m_onMove(from, to);
    }

private:
    std::function<void(int, int)> m_onMove;
};

// m_schedule starts with one blank row, so the page can be filled before an answer arrives. The
// widgets made here stay for the screen's life; later changes touch their text and state and
// replace the row blocks.
PaymentScheduleScreen::PaymentScheduleScreen(const Setup &setup, QWidget *parent)
    : QWidget(parent), m_setup(setup), m_schedule(setup.totalValue, setup.options)
{
    setObjectName(QStringLiteral("PaymentTermsView"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_bar = new ui::TitleBar(setup.title, this);
    connect(m_bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(m_bar);

    auto *host = new QWidget(this);
    m_stack = new QStackedLayout(host);
    auto *waiting = new QWidget(host);
    auto *wl = new QVBoxLayout(waiting);
    wl->addWidget(new ui::RingSpinner(Qt::black, waiting), 0, Qt::AlignCenter);
    // Added first, so it has index 0 and is what the stack shows until webServiceForGetBuyerList()
    // switches to index 1, the scrolling page.
    m_stack->addWidget(waiting);

    auto *scroll = new QScrollArea(host);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget(scroll);
    auto *cl = new QVBoxLayout(m_content);
    cl->setContentsMargins(24, 16, 24, 16);
    cl->setSpacing(14);
    cl->setSizeConstraint(QLayout::SetMinAndMaxSize);
    cl->addWidget(scheduleText(QStringLiteral("SET PAYMENT TERMS"), 18, 700, m_content, Qt::AlignCenter));

    // Header: area, rate, total.
    auto *header = new QWidget(m_content);
    header->setObjectName(QStringLiteral("scheduleHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(header, ui::CardFrame::look(QStringLiteral("scheduleHeader"), ui::CardFrame::Shape().corners(6).outlined(ui::Role::Ink)));
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(12, 10, 12, 10);
    auto headerCell = [&](const QString &label, const QString &value, const QString &under) {
        auto *cell = new QWidget(header);
        auto *v = new QVBoxLayout(cell);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        v->addWidget(scheduleText(label, 13, 700, cell, Qt::AlignCenter));
        v->addWidget(scheduleText(value, 15, 500, cell, Qt::AlignCenter));
        if (!under.isEmpty())
            v->addWidget(scheduleText(under, 12, 400, cell, Qt::AlignCenter));
        hl->addWidget(cell, 1);
    };
    headerCell(QStringLiteral("FLAT AREA"), setup.areaText, QString());
    headerCell(QStringLiteral("RATE PER Sq.Ft."), currencyFormat(setup.ratePerSqft), QString());
    headerCell(QStringLiteral("Total Value(100%)"), currencyFormat(parseNumber(setup.totalValue).value_or(0)),
               QStringLiteral("(Excl. G.S.T)"));
    cl->addWidget(header);

    // The advance line.
    auto *advance = new QWidget(m_content);
    auto *al = new QHBoxLayout(advance);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(10);
    al->addWidget(scheduleText(QStringLiteral("Advance Payment Received"), 14, 600, advance));
    m_advanceAmount = scheduleField(QStringLiteral("Amount"), advance);
    al->addWidget(m_advanceAmount, 1);
    al->addWidget(scheduleText(QStringLiteral("Remark"), 14, 600, advance));
    m_advanceRemark = scheduleField(QStringLiteral("Enter Remark"), advance);
    al->addWidget(m_advanceRemark, 1);
    auto *submit = new ui::PrimaryButton(QStringLiteral("SUBMIT"), advance, [this] { submitAdvance(); },
                                         ui::ButtonShape().sized(110, 36).corners(5).pad(-1, -1).caption(0, ui::Theme::Weight::SemiBold));
    submit->setObjectName(QStringLiteral("advanceSubmit"));
    al->addWidget(submit);
    cl->addWidget(advance);

    // The two modes.
    auto *tabs = new QWidget(m_content);
    auto *tl = new QHBoxLayout(tabs);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    m_customTab = new QPushButton(QStringLiteral("Custom Template"), tabs);
    m_slabTab = new QPushButton(QStringLiteral("Slab Wise Payment"), tabs);
    for (QPushButton *b : {m_customTab, m_slabTab}) {
        b->setFixedHeight(40);
        ui::TabStrip::styleTab(b, ui::TabStyle::boxed());
        tl->addWidget(b, 1);
    }
    connect(m_customTab, &QPushButton::clicked, this, [this] { tapCustom(); });
    connect(m_slabTab, &QPushButton::clicked, this, [this] { tapSlab(); });
    cl->addWidget(tabs);

    m_templateBar = new QWidget(m_content);
    m_templateBar->setObjectName(QStringLiteral("templateBar"));
    m_templateBar->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_templateBar, ui::CardFrame::look(QStringLiteral("templateBar"), ui::CardFrame::Shape().corners(5).outlined(ui::Role::Outline)));
    m_templateBar->setCursor(Qt::PointingHandCursor);
    auto *bl = new QHBoxLayout(m_templateBar);
    bl->setContentsMargins(12, 8, 8, 8);
    m_templateName = scheduleText(QString(), 15, 500, m_templateBar);
    bl->addWidget(m_templateName, 1);
    auto *down = new QLabel(m_templateBar);
    down->setPixmap(QIcon(QStringLiteral(":/orvane/icons/chevron-down.svg")).pixmap(20, 20));
    bl->addWidget(down);
    // A plain QWidget has no clicked signal, so the filter opens the chooser when the mouse button
    // is released.
    m_templateBar->installEventFilter(new TapFilter(m_templateBar, [this] { openTemplateChooser(); }));
    cl->addWidget(m_templateBar);

    m_rowsArea = new ScheduleRowsArea(m_content, [this](int from, int to) { dropRow(from, to); });
    m_rowsLayout = new QVBoxLayout(m_rowsArea);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(10);
    cl->addWidget(m_rowsArea);

    // The totals line.
    auto *totals = new QWidget(m_content);
    auto *ttl = new QHBoxLayout(totals);
    ttl->setContentsMargins(4, 4, 4, 4);
    ttl->addWidget(scheduleText(QStringLiteral("Total"), 16, 700, totals));
    ttl->addStretch(1);
    m_totalPercent = scheduleText(QString(), 16, 600, totals);
    ttl->addWidget(m_totalPercent);
    ttl->addSpacing(40);
    m_totalAmount = scheduleText(QString(), 16, 600, totals);
    ttl->addWidget(m_totalAmount);
    ui::AppText::Style red;
    red.fontSize = 16;
    red.weight = 600;
    red.color = ui::Theme::color(ui::Role::Danger);
    m_difference = new ui::AppText(QString(), red, totals);
    ttl->addWidget(m_difference);
    cl->addWidget(totals);

    auto *preview = new ui::PrimaryButton(QStringLiteral("PREVIEW BOOKING"), m_content, [this] { previewBooking(); },
                                          ui::ButtonShape().tall(46).plainWidth().pad(-1, -1).caption(16, ui::Theme::Weight::SemiBold));
    preview->setObjectName(QStringLiteral("previewBooking"));
    cl->addWidget(preview);
    cl->addStretch(1);

    scroll->setWidget(m_content);
    m_stack->addWidget(scroll);
    root->addWidget(host, 1);

    updateContent();
    webServiceForGetBuyerList();
}

void PaymentScheduleScreen::webServiceForGetBuyerList()
{
    FormFields f;
    f.set(QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString()));
    f.set(QStringLiteral("project_id"), m_setup.projectId);
    f.set(QStringLiteral("towar_id"), m_setup.towarId);
    QPointer<PaymentScheduleScreen> self(this);
    // No loading dialog: the body's progress indicator stands until the templates are built.
    ui::RequestRoad::post(this, kGetBuyerMasonryList, f,
                                                       ui::RoadOptions::quiet(), [self](const ResponseWebgetbuyertemplate &r) {
                                                           // The answer may arrive after the page was closed,
                                                           // when self is null. If load() refuses it, the stack
                                                           // stays on the spinner. After a good answer the page
                                                           // still opens in custom mode with its blank row,
                                                           // since load() changes neither the mode nor the
                                                           // rows.
                                                           if (!self || !self->m_schedule.load(r))
                                                               return;
                                                           self->m_stack->setCurrentIndex(1);
                                                           self->updateContent();
                                                       });
}

// Rebuilds the blocks instead of patching them, because each block's callbacks hold its row
// number, the plus and minus buttons depend on the mode, and the remark field is either typed or
// picked depending on the row. Typing must not come through here: it would replace the field that
// has the cursor.
void PaymentScheduleScreen::updateContent()
{
    const bool custom = !slabMode();
    m_customTab->setChecked(custom);
    m_slabTab->setChecked(!custom);
    m_templateBar->setVisible(!custom);
    m_templateName->setText(m_schedule.chosenTemplate());
    for (QWidget *b : std::as_const(m_blocks)) {
        m_rowsLayout->removeWidget(b);
        b->hide();
        // Deletion is put off because this can run inside a signal or drop event of a widget in
        // the same block, such as its minus button. hide() takes the old block off the page in the
        // meantime.
        b->deleteLater();
    }
    m_blocks.clear();
    for (int i = 0; i < m_schedule.rows().size(); ++i) {
        QWidget *b = buildBlock(i);
        m_rowsLayout->addWidget(b);
        b->show();
        m_blocks.append(b);
    }
    // The drop area must see the new widgets, otherwise dropEvent() would measure blocks that are
    // about to be deleted.
    m_rowsArea->blocks = m_blocks;
    showTotals();
    // Lays out the rows and then the content at once, so block positions and page height are
    // current without waiting for the next event. The inner layout goes first because the outer
    // one takes its size from it.
    m_rowsLayout->activate();
    m_content->layout()->activate();
}

// Builds the widgets for one row and wires them to m_schedule by row number. The object names of
// the fields are what refreshValues() and rowField() look up, so a name changed here must be
// changed there too.
QWidget *PaymentScheduleScreen::buildBlock(int row)
{
    const MasoryRow r = m_schedule.rows().at(row);
    auto *block = new QWidget(m_rowsArea);
    block->setObjectName(QStringLiteral("scheduleRow"));
    block->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(block, ui::CardFrame::look(QStringLiteral("scheduleRow"), ui::CardFrame::Shape().corners(6).filled(ui::Role::ScheduleRowFill).outlined(ui::Role::SalesSoftRule)));
    auto *v = new QVBoxLayout(block);
    v->setContentsMargins(10, 6, 10, 10);
    v->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->addWidget(new DragHandle(row, block));
    top->addStretch(1);
    if (!slabMode()) {
        QToolButton *add = ui::iconButton(QStringLiteral("plus"), QStringLiteral("Add a row below"), 20, Qt::black, block);
        add->setObjectName(QStringLiteral("addRow"));
        QToolButton *remove = ui::iconButton(QStringLiteral("minus"), QStringLiteral("Remove this row"), 20, Qt::black, block);
        remove->setObjectName(QStringLiteral("removeRow"));
        connect(add, &QToolButton::clicked, this, [this, row] { tapAdd(row); });
        connect(remove, &QToolButton::clicked, this, [this, row] { tapRemove(row); });
        top->addWidget(add);
        top->addWidget(remove);
    }
    v->addLayout(top);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    const QStringList labels{QStringLiteral("Title"), QStringLiteral("Remarks/Date"), QStringLiteral("Percentage"), QStringLiteral("Amount")};
    for (int c = 0; c < labels.size(); ++c)
        grid->addWidget(scheduleText(labels.at(c), 13, 600, block), 0, c);

    auto *title = scheduleField(QStringLiteral("Title"), block);
    title->setObjectName(QStringLiteral("title"));
    // Read-only because a title brings ids and date_show with it, which setTitle() copies from the
    // chosen entry; typed text would have none.
    title->setReadOnly(true);
    title->setText(r->payment_name.value_or(QString()));
    title->setCursor(Qt::PointingHandCursor);
    title->addAction(QIcon(QStringLiteral(":/orvane/icons/chevron-down.svg")), QLineEdit::TrailingPosition);
    title->installEventFilter(new TapFilter(title, [this, row] { openTitleChooser(row); }));
    grid->addWidget(title, 1, 0);

    // For a date row the remark is picked, not typed, so setRemark() is not connected there and
    // cannot erase the date.
    const bool dateRow = r->date_show == QLatin1String("1");
    auto *remark = scheduleField(m_setup.options.dateRowsShowPaymentDate ? QStringLiteral("Remark") : QStringLiteral("Remark/Date"), block);
    remark->setObjectName(QStringLiteral("remark"));
    remark->setText(m_schedule.remarkShown(row));
    if (dateRow) {
        remark->setReadOnly(true);
        remark->setCursor(Qt::PointingHandCursor);
        remark->addAction(QIcon(QStringLiteral(":/orvane/icons/calendar.svg")), QLineEdit::TrailingPosition);
        remark->installEventFilter(new TapFilter(remark, [this, row] { openDatePicker(row); }));
    } else {
        connect(remark, &QLineEdit::textEdited, this, [this, row](const QString &t) { m_schedule.setRemark(row, t); });
    }
    grid->addWidget(remark, 1, 1);

    auto *percent = scheduleField(QStringLiteral("Percentage"), block);
    percent->setObjectName(QStringLiteral("percentage"));
    percent->setText(r->payment_percentage.value_or(QString()));
    // textEdited fires for the user's typing only, not for setText(), so the values
    // refreshValues() writes into the other fields do not come back as edits. With a total of
    // 1000, typing 12.5 here puts 125.00 into the amount.
    connect(percent, &QLineEdit::textEdited, this, [this, row, percent](const QString &t) {
        m_schedule.setPercentage(row, t);
        refreshValues(percent);
    });
    grid->addWidget(percent, 1, 2);

    auto *amount = scheduleField(QStringLiteral("Amount"), block);
    amount->setObjectName(QStringLiteral("amount"));
    amount->setText(r->payment_amount.value_or(QString()));
    connect(amount, &QLineEdit::textEdited, this, [this, row, amount](const QString &t) {
        m_schedule.setAmount(row, t);
        refreshValues(amount);
    });
    grid->addWidget(amount, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 2);
    v->addLayout(grid);
    return block;
}

// The blocks show the rows again; the field being typed in keeps its text and cursor.
void PaymentScheduleScreen::refreshValues(QLineEdit *editing)
{
    for (int i = 0; i < m_blocks.size() && i < m_schedule.rows().size(); ++i) {
        const MasoryRow &r = m_schedule.rows().at(i);
        auto put = [&](const char *name, const QString &text) {
            auto *e = m_blocks.at(i)->findChild<QLineEdit *>(QString::fromLatin1(name));
            // setText() moves the cursor to the end, so the field being typed in is skipped, and
            // fields already showing the right text are left alone.
            if (e && e != editing && e->text() != text)
                e->setText(text);
        };
        put("percentage", r->payment_percentage.value_or(QString()));
        put("amount", r->payment_amount.value_or(QString()));
        put("remark", m_schedule.remarkShown(i));
    }
    showTotals();
}

void PaymentScheduleScreen::showTotals()
{
    m_totalPercent->setText(totalPercentText());
    m_totalAmount->setText(totalAmountText());
    m_difference->setText(differenceText());
    m_difference->setVisible(!differenceText().isEmpty());
}

QString PaymentScheduleScreen::totalPercentText() const
{
    // Rounded for display only: a sum of 99.999 reads 100.00 %, while checkPreview() tests the
    // unrounded value.
    return fixedText(m_schedule.totalPercentage(), 2) + QStringLiteral(" %");
}

QString PaymentScheduleScreen::totalAmountText() const
{
    return currencyFormat(m_schedule.totalAmount());
}

QString PaymentScheduleScreen::differenceText() const
{
    const auto d = m_schedule.difference();
    // The sign shows the direction: positive while the rows fall short of the total value,
    // negative when they exceed it.
    return d ? QStringLiteral("  (") + currencyFormat(*d) + QLatin1Char(')') : QString();
}

// The name is one of those given in buildBlock(), such as "percentage". The result is null for a
// row out of range or an unknown name, and it must not be kept past the next updateContent(),
// which replaces the fields.
QLineEdit *PaymentScheduleScreen::rowField(int row, const QString &which) const
{
    if (row < 0 || row >= m_blocks.size())
        return nullptr;
    return m_blocks.at(row)->findChild<QLineEdit *>(which);
}

void PaymentScheduleScreen::submitAdvance()
{
    const auto message = m_schedule.submitAdvance(m_advanceAmount->text(), m_advanceRemark->text());
    // An empty message means the input was refused without anything to show. In both kinds of
    // refusal the typed texts stay, so the user can correct them; they are cleared only once the
    // Advance row exists.
    if (message) {
        if (!message->isEmpty())
            ui::MessageAlert::show(this, *message);
        return;
    }
    m_advanceAmount->clear();
    m_advanceRemark->clear();
    updateContent();
}

void PaymentScheduleScreen::tapCustom()
{
    // Starts over with one blank row, even when the custom tab was already chosen, so rows entered
    // before are dropped.
    m_schedule.custom();
    updateContent();
}

void PaymentScheduleScreen::tapSlab()
{
    // Returns to the first template. An Advance row or a changed row order is gone afterwards,
    // because changeTemplate() takes the template's own list again.
    m_schedule.slab();
    updateContent();
}

void PaymentScheduleScreen::openTemplateChooser()
{
    if (!slabMode())
        return;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Payment Template");
    // Lines follow the order of templates(), so the chosen line number can go straight to
    // changeTemplate(), which ignores one out of range.
    for (const DefaultMasonryList &t : m_schedule.templates())
        o.lines.append(ui::ChoiceDialog::Line(t.name.value_or(QString()), t.name.value_or(QString()) == m_schedule.chosenTemplate()));
    o.mark = ui::ChoiceMark::CheckCircle;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.buttons = {QStringLiteral("CANCEL"), QStringLiteral("SUBMIT")};
    o.closeOnOutsideTap = false;
    QPointer<PaymentScheduleScreen> self(this);
    m_chooser = ui::ChoiceDialog::open(this, o, [self](ui::ChoiceDialog *d, int line) {
        if (self) {
            self->m_schedule.changeTemplate(line);
            self->updateContent();
        }
        d->finish();
        return true;
    }, [](const QString &) {});
}

void PaymentScheduleScreen::openTitleChooser(int row)
{
    const bool keep = m_setup.options.chooserKeepsSearch;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Payment Title");
    // All titles are listed, not just the filtered ones, because the chosen line is later used as
    // an index into allTitles().
    for (const SalesType &t : m_schedule.allTitles())
        o.lines.append(ui::ChoiceDialog::Line(t.name.value_or(QString())));
    o.mark = ui::ChoiceMark::None;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.search.shown = true;
    o.search.hint = QStringLiteral("Search");
    o.search.label = QStringLiteral("Search");
    if (keep) {
        o.search.text = m_titleSearch;
        o.search.shownLines = m_titleShown;
    }
    o.buttons = {QStringLiteral("CLOSE"), QStringLiteral("ADD CUSTOM")};
    o.closeOnOutsideTap = false;
    QPointer<PaymentScheduleScreen> self(this);
    // Clears the search so the next opening starts with all titles, unless the options ask to keep
    // it. It runs after a choice and after either button.
    auto forget = [self, keep] {
        if (!self || keep)
            return;
        self->m_schedule.showAllTitles();
        self->m_titleSearch.clear();
        self->m_titleShown.reset();
    };
    m_chooser = ui::ChoiceDialog::open(
        this, o,
        [self, row, forget](ui::ChoiceDialog *d, int line) {
            // setTitles() may have replaced the list since the lines were made, so the index is
            // checked against the list as it is now. The rebuild is needed because the new title
            // can switch the remark between text and date.
            if (self && line >= 0 && line < self->m_schedule.allTitles().size()) {
                self->m_schedule.setTitle(row, self->m_schedule.allTitles().at(line));
                self->updateContent();
                forget();
            }
            d->finish();
            return false;
        },
        [self, forget](const QString &caption) {
            if (!self)
                return;
            forget();
            if (caption == QLatin1String("ADD CUSTOM"))
                self->showTextFieldAlert();
        },
        [self](const QString &text, const QList<int> &shown) {
            if (!self)
                return;
            self->m_titleSearch = text;
            self->m_titleShown = shown;
            self->m_schedule.searchTitles(text);
        });
}

// The text is copied into m_customTitle at each change, so it is still there when the dialog is
// cancelled and opened again. webServiceForAddNewPayment() empties it when the answer arrives,
// unless customTitleStays is set.
void PaymentScheduleScreen::showTextFieldAlert()
{
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(20, 16, 20, 8);
    auto *field = scheduleField(QStringLiteral("Custom Title"), body);
    field->setObjectName(QStringLiteral("customTitle"));
    field->setText(m_customTitle);
    l->addWidget(field);
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Enter Custom Payment Title");
    o.closeOnOutsideTap = false;
    o.objectName = QStringLiteral("customTitleDialog");
    auto *dialog = ui::SalesDialog::open(this, o, body);
    QPointer<PaymentScheduleScreen> self(this);
    connect(field, &QLineEdit::textChanged, this, [self](const QString &t) {
        if (self)
            self->m_customTitle = t;
    });
    dialog->addButton(QStringLiteral("CANCEL"), {});
    QPointer<ui::SalesDialog> d(dialog);
    dialog->addButton(QStringLiteral("OK"), [self, d, field] {
        if (!self || !d)
            return;
        // Read while the dialog still stands, as the field lives in its body. Only a title that
        // passes the check reaches finish() and the request; any other gets a message and returns
        // before both.
        const QString text = field->text();
        if (const auto problem = self->m_schedule.checkCustomTitle(text)) {
            ui::PlainDialog::show(self, *problem, {}, QStringLiteral("CLOSE"));
            return;
        }
        d->finish();
        self->webServiceForAddNewPayment(text);
    }, false);
}

void PaymentScheduleScreen::webServiceForAddNewPayment(const QString &title)
{
    FormFields f;
    f.set(QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString()));
    f.set(QStringLiteral("project_id"), m_setup.projectId);
    f.set(QStringLiteral("towar_id"), m_setup.towarId);
    f.set(QStringLiteral("sales_type_name"), title);
    QPointer<PaymentScheduleScreen> self(this);
    ui::RequestRoad::post(this, kSetSalesType, f, ui::RoadOptions::quiet(),
                                                       [self](const ResponseWebgetbuyertemplate &r) {
                                                           if (!self)
                                                               return;
                                                           self->m_schedule.setTitles(r.sales_type);
                                                           // These are line numbers in the old list and could
                                                           // point at other titles in the new one.
                                                           self->m_titleShown.reset();
                                                           if (!self->m_setup.options.customTitleStays) {
                                                               self->m_customTitle.clear();
                                                               self->m_titleSearch.clear();
                                                           } else if (!self->m_titleSearch.isEmpty()) {
                                                               // setTitles() has just made all titles visible
                                                               // again, so the kept search has to be applied to the
                                                               // new list.
                                                               self->m_schedule.searchTitles(self->m_titleSearch);
                                                           }
                                                       });
}

void PaymentScheduleScreen::openDatePicker(int row)
{
    QPointer<PaymentScheduleScreen> self(this);
    ui::CalendarDateDialog::show(this, QDate(2000, 1, 1), QDate::currentDate(), QDate(2501, 1, 1),
                                 [self, row](std::optional<QDate> day) {
                                     // Without a day the row stays as it was. After a picked one
                                     // the rebuild shows it through remarkShown().
                                     if (!self || !day)
                                         return;
                                     self->m_schedule.pickDate(row, *day);
                                     self->updateContent();
                                 });
}

void PaymentScheduleScreen::tapAdd(int row)
{
    m_schedule.addAfter(row);
    updateContent();
}

void PaymentScheduleScreen::tapRemove(int row)
{
    m_schedule.remove(row);
    updateContent();
}

// Runs inside the drop, while the handle's exec() has not yet returned. Both numbers are row
// positions: with three rows, dropping the first on the last block calls move(0, 2), and it ends
// up last.
void PaymentScheduleScreen::dropRow(int from, int to)
{
    m_schedule.move(from, to);
    updateContent();
}

// checkPreview() reports the first problem only, so several are met one press at a time. Only a
// pass opens the preview, and rows whose percentage is empty or "0" are left out of it.
void PaymentScheduleScreen::previewBooking()
{
    const PaymentSchedule::PreviewCheck c = m_schedule.checkPreview();
    if (c.kind == PaymentSchedule::PreviewCheck::Pass) {
        openPreview(m_schedule.handedOnRows());
        return;
    }
    if (c.kind == PaymentSchedule::PreviewCheck::Difference) {
        QPointer<PaymentScheduleScreen> self(this);
        const double d = c.difference;
        // The difference is captured by value from this check. The alert's callback adds it to the
        // last row and redraws but does not open the preview; the next press runs the checks again
        // on the adjusted rows.
        ui::MessageAlert::show(this, c.message, [self, d] {
            if (!self)
                return;
            self->m_schedule.adjustLastRow(d);
            self->updateContent();
        });
        return;
    }
    ui::MessageAlert::show(this, c.message);
}

} // namespace orvane::paymentterms
