/*
 * Splits the value of a work order into percentages, in rows grouped under headings that can be
 * added, removed, dragged or taken from the tower's slabs and masonry. m_headings is the data; a
 * change of structure makes updateContent build all the boxes in HeadingArea again, while typing
 * changes the data in place. Rebuilds and percentage edits both end in recomputeTotals, which
 * leaves in m_totals the sums that preview checks. The form stays hidden until
 * wsslabmasonrystructure has loaded the structure, which toggleKind marks and replaceByLink turns
 * into headings.
 */
#include "RequestWorkOrderPercentage.h"

#include "WoRequestPreview.h"
#include "WoSubmission.h"
#include "WoWidgets.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/ChoiceDialog.h"
#include "ui/InputFormatters.h"
#include "ui/RequestRoad.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"
#include "modules/workorders/WoRequestRecords.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::workorders {

// A format of its own lets HeadingArea tell a dragged heading from dragged text or files, which it
// does not accept. The data is the heading's index as decimal text, so heading 2 travels as "2".
static const char kHeadingMime[] = "application/x-orvane-wo-heading";

namespace {


// grey makes the field read-only as well as tinted, so a locked field is also recognisable. The
// property is set before the look is applied, so its selector already holds when the field is
// first styled.
QLineEdit *rowField(const QString &hint, QWidget *parent, bool grey = false)
{
    auto *f = new QLineEdit(parent);
    f->setPlaceholderText(hint);
    f->setAccessibleName(hint);
    f->setMinimumHeight(38);
    f->setProperty("grey", grey);
    f->setReadOnly(grey);
    ui::setLook(f, woFieldLook(QStringLiteral("QLineEdit"), 6)
                       .padding(5, 8)
                       .fill(ui::Role::Surface)
                       .font(ui::Theme::Size::Medium)
                       .on(QStringLiteral(":focus"), woFocusLook())
                       .on(QStringLiteral("[grey=\"true\"]"), ui::Look().fill(ui::Role::WorkOrderLockedField).ink(ui::Role::DarkInk)));
    return f;
}

// "remove" is a marker and not the picture's name: it is drawn with the minus icon. The 34 by 34
// size is repeated by the gap in updateContent that stands in for a missing remove button, so the
// two have to change together.
QToolButton *rowIcon(const QString &icon, const QString &tip, QWidget *parent)
{
    // Adding in black, removing in red.
    const bool remove = icon == QLatin1String("remove");
    QToolButton *b = ui::iconButton(remove ? QStringLiteral("minus") : icon, tip, 24,
                                    ui::Theme::color(remove ? ui::Role::DeepDanger : ui::Role::Ink), parent);
    b->setFixedSize(34, 34);
    return b;
}

// The grip a heading box is dragged by.
class HeadingGrip : public QLabel {
public:
    // The index is fixed for the life of the grip. It stays right because a change in the order or
    // number of headings goes through updateContent, which makes new grips.
    HeadingGrip(int index, QWidget *parent) : QLabel(parent), m_index(index)
    {
        setPixmap(ui::iconPixmap(QStringLiteral("menu"), 22, ui::Theme::color(ui::Role::SecondaryInk)));
        setFixedSize(30, 30);
        setAlignment(Qt::AlignCenter);
        setCursor(Qt::OpenHandCursor);
        setToolTip(QStringLiteral("Drag to reorder"));
    }

protected:
    // Kept so that mouseMoveEvent can measure how far the pointer has gone since the press.
    void mousePressEvent(QMouseEvent *e) override { m_start = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        // A drag begins only after the platform's start distance, so a plain click on the grip
        // moves nothing. The distance is across plus down: with a limit of 10, moving 6 and 3 is
        // not enough, while 6 and 4 starts the drag.
        if (!(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - m_start).manhattanLength() < QApplication::startDragDistance())
            return;
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setData(QString::fromLatin1(kHeadingMime), QByteArray::number(m_index));
        drag->setMimeData(mime);
        // The grip sits in the heading's top bar and the bar in the box, so the box is two parents
        // up; another widget in between would change what is grabbed. The picture is scaled down
        // to 480 pixels when wider, and a box of 300 keeps its width.
        if (QWidget *box = parentWidget() ? parentWidget()->parentWidget() : nullptr)
            drag->setPixmap(box->grab().scaledToWidth(qMin(box->width(), 480), Qt::SmoothTransformation));
        // exec returns only when the drag is over, and a drop that moves a heading has rebuilt the
        // boxes by then, so nothing after this line uses the grip.
        drag->exec(Qt::MoveAction);
    }

private:
    int m_index;
    QPoint m_start;
};

} // namespace

// The heading boxes, one under the other; a box dropped on another takes its place.
class HeadingArea : public QWidget {
public:
    struct RowWidgets {
        QLineEdit *subtitle;
        QLineEdit *percentage;
        QLineEdit *amount;
    };
    // The widgets of one heading. updateContent fills headings and rows in the order of
    // m_headings, so the same h and r find both the data and its fields.
    struct HeadingWidgets {
        QWidget *box;
        QLineEdit *title;
        QList<RowWidgets> rows;
    };

    explicit HeadingArea(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("headingArea"));
        setAcceptDrops(true);
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(12);
    }

    // Told the old index and the index the heading has after the move. The area does not reorder
    // anything itself; the owner changes its data and rebuilds the boxes.
    std::function<void(int from, int to)> onMove;
    QList<HeadingWidgets> headings;
    QWidget *addTemplate = nullptr;

    QVBoxLayout *boxes() const { return m_layout; }
    // The pointers are dropped together with the widgets they refer to, so the field accessors
    // cannot return one from an earlier build.
    void clear()
    {
        ui::clearLayout(m_layout);
        headings.clear();
        addTemplate = nullptr;
    }

protected:
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        if (e->mimeData()->hasFormat(QString::fromLatin1(kHeadingMime)))
            e->acceptProposedAction();
    }
    // The move has to be accepted as well as the enter, otherwise Qt would not deliver the drop.
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        if (e->mimeData()->hasFormat(QString::fromLatin1(kHeadingMime)))
            e->acceptProposedAction();
    }
    // Finds the first box whose middle lies below the pointer and places the heading before it.
    // When there is none, the pointer is under the middle of the last box and the heading goes to
    // the end.
    void dropEvent(QDropEvent *e) override
    {
        bool ok = false;
        const int from = e->mimeData()->data(QString::fromLatin1(kHeadingMime)).toInt(&ok);
        if (!ok)
            return;
        // The boxes are direct children of this area, so their geometry and the drop position use
        // the same coordinates and can be compared even when the page is scrolled.
        const int y = e->position().toPoint().y();
        int to = int(headings.size()) - 1;
        for (int i = 0; i < headings.size(); ++i) {
            if (y < headings.at(i).box->geometry().center().y()) {
                // Taking the dragged heading out moves those after it up by one. With A B C D,
                // dropping A just above the middle of C finds i = 2 and gives 1, so the order
                // becomes B A C D. Dragging D to just above the middle of B finds i = 1 and keeps
                // 1, giving A D B C.
                to = i > from ? i - 1 : i;
                break;
            }
        }
        e->acceptProposedAction();
        // A heading dropped back on its own place causes no rebuild.
        if (onMove && to != from)
            onMove(from, qMax(0, to));
    }

private:
    QVBoxLayout *m_layout;
};

// Builds three pages in one stack: loading, failure and form. The request goes out last because
// its callbacks switch between these pages, and all of them have to exist by then.
RequestWorkOrderPercentage::RequestWorkOrderPercentage(const WizardContext &ctx, const WoRequestHeader &header, QWidget *parent)
    : WizardScreen(ctx, QStringLiteral("RequestWorkOrderPercentage"), parent, ctx.projectName.toUpper()), m_header(header)
{
    // The starting heading holds one empty row.
    m_headings.append(WoArrHeading{{WoArrRow{}}, QString()});
    // Quantity or B.U.A times rate, for example 1200 * 250 = 300000. It is the value of 100
    // percent and is worked out once, since the header does not change on this screen.
    m_totalValue = numberOf(m_header.valueOne) * numberOf(m_header.valueTwo);

    auto *host = new QWidget(this);
    m_stack = new QStackedLayout(host);
    body()->addWidget(host, 1);
    m_loadingPage = new QWidget(host);
    auto *ll = new QVBoxLayout(m_loadingPage);
    ll->setAlignment(Qt::AlignCenter);
    ll->addWidget(new ui::BusyAnimation(false, m_loadingPage), 0, Qt::AlignCenter);
    m_stack->addWidget(m_loadingPage);

    QPushButton *retry = nullptr;
    m_failurePage = ui::loadFailurePanel(QString(), host, &retry);
    m_failurePage->setObjectName(QStringLiteral("woStructureFailure"));
    // The panel starts with an empty message, and showFailure later writes the actual text into
    // this label.
    m_failureText = m_failurePage->findChild<ui::AppText *>();
    connect(retry, &QPushButton::clicked, this, [this] { wsslabmasonrystructure(); });
    m_stack->addWidget(m_failurePage);

    m_formPage = new QWidget(host);
    buildForm(m_formPage);
    m_stack->addWidget(m_formPage);
    m_stack->setCurrentWidget(m_loadingPage);
    // Fills the form while the loading page still covers it. It needs the heading area and the
    // total labels, so it has to come after buildForm.
    updateContent();
    wsslabmasonrystructure();
}

void RequestWorkOrderPercentage::buildForm(QWidget *form)
{
    auto *lay = new QVBoxLayout(form);
    lay->setContentsMargins(24, 14, 24, 12);
    lay->setSpacing(10);
    lay->addWidget(woHeading(QStringLiteral("REQUEST WORK ORDER - PERCENTAGE"), 18, form));

    m_linkField = new TapField(QStringLiteral("Select Slab/Masonry or Both"), form);
    m_linkField->setObjectName(QStringLiteral("linkField"));
    connect(m_linkField, &TapField::tapped, this, &RequestWorkOrderPercentage::openLinkChooser);
    lay->addWidget(woFormRow(QStringLiteral("Link to Slab and Masonry"), m_linkField, form));

    // The three cells of the summary.
    auto *summary = new QFrame(form);
    summary->setObjectName(QStringLiteral("woSummary"));
    ui::setLook(summary, ui::CardFrame::look(QStringLiteral("woSummary"), ui::CardFrame::Shape()
                                                                            .corners(8)
                                                                            .filled(ui::Role::WorkOrderSummaryFill)
                                                                            .outlined(ui::Role::WorkOrderSummaryBorder)));
    auto *sl = new QHBoxLayout(summary);
    sl->setContentsMargins(16, 8, 16, 8);
    // Adds one column with a title over its value. Each gets the same stretch, so they share the
    // width evenly. The values are written once and not updated later.
    auto cell = [summary, sl](const QString &title, const QString &value) {
        auto *c = new QWidget(summary);
        auto *cl = new QVBoxLayout(c);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(2);
        ui::AppText::Style ts;
        ts.fontSize = 14;
        ts.color = ui::Theme::color(ui::Role::SecondaryInk);
        ts.align = Qt::AlignCenter;
        cl->addWidget(new ui::AppText(title, ts, c));
        ui::AppText::Style vs;
        vs.fontSize = 17;
        vs.weight = 700;
        vs.align = Qt::AlignCenter;
        auto *v = new ui::AppText(value, vs, c);
        v->setObjectName(QStringLiteral("summaryValue"));
        cl->addWidget(v);
        sl->addWidget(c, 1);
    };
    cell(m_header.isBua ? QStringLiteral("B.U.A") : QStringLiteral("Quantity"), m_header.valueOne);
    cell(QStringLiteral("Rate"), QStringLiteral("\u20B9 ") + m_header.valueTwo);
    cell(QStringLiteral("Total Value(100%)"), QStringLiteral("\u20B9 ") + fixedText(m_totalValue, 2));
    lay->addWidget(summary);

    auto *scroll = new QScrollArea(form);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_area = new HeadingArea(scroll);
    m_area->onMove = [this](int from, int to) { moveHeading(from, to); };
    // The extra host lets a stretch follow the area, so a few headings stay at the top instead of
    // being spread over the height of the scroll area.
    auto *areaHost = new QWidget(scroll);
    auto *ah = new QVBoxLayout(areaHost);
    ah->setContentsMargins(0, 0, 8, 0);
    ah->addWidget(m_area);
    ah->addStretch();
    scroll->setWidget(areaHost);
    woWhite(scroll);
    lay->addWidget(scroll, 1);

    // The total row.
    auto *totals = new QFrame(form);
    totals->setObjectName(QStringLiteral("woTotals"));
    // The border is tied to the object name set above, so that it belongs to the frame alone and
    // not to the labels inside it. A new object name has to be repeated here.
    ui::setLook(totals, ui::Look(QStringLiteral("#woTotals")).border(QStringLiteral("top"), 1, ui::Role::WorkOrderSummaryBorder));
    auto *tl = new QHBoxLayout(totals);
    tl->setContentsMargins(8, 8, 8, 4);
    ui::AppText::Style bold;
    bold.fontSize = 17;
    bold.weight = 700;
    tl->addWidget(new ui::AppText(QStringLiteral("Total"), bold, totals), 1);
    m_totalPct = new ui::AppText(QString(), bold, totals);
    m_totalPct->setObjectName(QStringLiteral("totalPercentage"));
    tl->addWidget(m_totalPct, 1);
    m_totalAmount = new ui::AppText(QString(), bold, totals);
    m_totalAmount->setObjectName(QStringLiteral("totalAmount"));
    tl->addWidget(m_totalAmount, 1);
    lay->addWidget(totals);

    auto *buttons = new QWidget(form);
    auto *bl = new QHBoxLayout(buttons);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(16);
    m_draft = new ui::SimpleButton(QStringLiteral("SAVE AS DRAFT"), buttons, [this] { saveDraft(); });
    m_preview = new ui::SimpleButton(QStringLiteral("PREVIEW WORK ORDER"), buttons, [this] { preview(); });
    bl->addWidget(m_draft);
    bl->addWidget(m_preview);
    lay->addWidget(buttons);
}

// The form stays hidden behind this page, and the retry button is the way on, as it sends the
// request again.
void RequestWorkOrderPercentage::showFailure(const QString &message)
{
    if (m_failureText)
        m_failureText->setText(message);
    m_stack->setCurrentWidget(m_failurePage);
}

// Runs at construction and again for each press of retry. A reply with entries opens the form; an
// empty one and a failed request both end on the failure page, so the link chooser does not open
// on an empty structure.
void RequestWorkOrderPercentage::wsslabmasonrystructure()
{
    m_stack->setCurrentWidget(m_loadingPage);
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_ctx.projectId},
                            {QStringLiteral("towar_id"), m_ctx.towarId},
                            {QStringLiteral("type"), QStringLiteral("1")}};
    QPointer<RequestWorkOrderPercentage> self(this);
    ui::RequestRoad::post(
        this, kSlabMasonryStructure, fields, ui::RoadOptions::quiet(),
        [self](const slabmasonry::ResponseWsslabmasonrystructure &r) {
            if (!self)
                return;
            if (r.list.isEmpty()) {
                self->showFailure(QStringLiteral("No slab or masonry structure was found for this tower."));
                return;
            }
            // Kept as a member because toggleKind later changes the selected marks in it, and
            // replaceByLink reads its slabs and blocks.
            self->m_structure = r.list;
            self->m_loaded = true;
            self->m_stack->setCurrentWidget(self->m_formPage);
        },
        [self](const ui::RoadFailure &f) {
            if (self)
                self->showFailure(ui::RequestRoad::failureText(f));
        });
}

// True only while the ADD TEMPLATE block is on show, which means no heading is left.
bool RequestWorkOrderPercentage::showsAddTemplate() const { return m_area && m_area->addTemplate; }

// The field accessors read the widgets of the latest build and give nullptr for an index that has
// none, so callers have to test the result. Their pointers are valid only until the next
// updateContent.
QLineEdit *RequestWorkOrderPercentage::titleField(int h) const
{
    return h >= 0 && h < m_area->headings.size() ? m_area->headings.at(h).title : nullptr;
}

QLineEdit *RequestWorkOrderPercentage::subtitleField(int h, int r) const
{
    if (h < 0 || h >= m_area->headings.size() || r < 0 || r >= m_area->headings.at(h).rows.size())
        return nullptr;
    return m_area->headings.at(h).rows.at(r).subtitle;
}

QLineEdit *RequestWorkOrderPercentage::percentageField(int h, int r) const
{
    if (h < 0 || h >= m_area->headings.size() || r < 0 || r >= m_area->headings.at(h).rows.size())
        return nullptr;
    return m_area->headings.at(h).rows.at(r).percentage;
}

QLineEdit *RequestWorkOrderPercentage::amountField(int h, int r) const
{
    if (h < 0 || h >= m_area->headings.size() || r < 0 || r >= m_area->headings.at(h).rows.size())
        return nullptr;
    return m_area->headings.at(h).rows.at(r).amount;
}

// Rebuilds all the boxes from m_headings. The handlers hold h and r by value, so after an insert,
// removal or move this has to run, or a field would write to the wrong row. The texts come back
// from the data, but the keyboard focus does not, which is why typing does not come through here.
void RequestWorkOrderPercentage::updateContent()
{
    m_area->clear();
    QVBoxLayout *boxes = m_area->boxes();
    if (m_headings.isEmpty()) {
        // Nothing left to fill: the way back to a first heading.
        // A dashed box as wide as the page, tinted under the pointer.
        auto *block = new ui::OutlinedButton(QStringLiteral("         ADD TEMPLATE"), m_area, {},
                                             ui::ButtonShape()
                                                 .tall(0)
                                                 .plainWidth()
                                                 .corners(10)
                                                 .pad(-1, -1)
                                                 .caption(ui::Theme::Size::Subtitle, ui::Theme::Weight::Bold)
                                                 .inked(ui::Role::Ink)
                                                 .outlined(ui::Role::Outline, 1.5)
                                                 .dashed()
                                                 .hover(ui::Role::WorkOrderRowHover));
        block->setObjectName(QStringLiteral("addTemplate"));
        block->setIcon(ui::icon(QStringLiteral("plus"), Qt::black));
        block->setIconSize(QSize(40, 40));
        block->setMinimumHeight(120);
        connect(block, &QPushButton::clicked, this, &RequestWorkOrderPercentage::addTemplate);
        boxes->addWidget(block);
        m_area->addTemplate = block;
        // The empty form needs this too, or the total row would keep showing the sums of the
        // heading just removed.
        recomputeTotals();
        return;
    }
    const bool linkChosen = !m_linkText.isEmpty();
    for (int h = 0; h < m_headings.size(); ++h) {
        const WoArrHeading &heading = m_headings.at(h);
        auto *box = new QFrame(m_area);
        box->setObjectName(QStringLiteral("headingBox"));
        ui::setLook(box, ui::CardFrame::look(QStringLiteral("headingBox"),
                                              ui::CardFrame::Shape().outlined(ui::Role::Outline)));
        auto *bl = new QVBoxLayout(box);
        bl->setContentsMargins(12, 10, 12, 10);
        bl->setSpacing(6);
        HeadingArea::HeadingWidgets hw{box, nullptr, {}};

        auto *top = new QWidget(box);
        auto *tl = new QHBoxLayout(top);
        tl->setContentsMargins(0, 0, 0, 0);
        tl->setSpacing(6);
        tl->addWidget(new HeadingGrip(h, top));
        hw.title = rowField(QStringLiteral("Heading Title"), top);
        hw.title->setObjectName(QStringLiteral("headingTitle"));
        hw.title->setText(heading.title);
        // Only the data changes here: titles do not enter into the totals, so nothing else has to
        // be refreshed.
        connect(hw.title, &QLineEdit::textChanged, this, [this, h](const QString &t) {
            if (h < m_headings.size())
                m_headings[h].title = t;
        });
        tl->addWidget(hw.title, 1);
        QToolButton *addHeading = rowIcon(QStringLiteral("plus"), QStringLiteral("Add heading"), top);
        addHeading->setObjectName(QStringLiteral("addHeading"));
        connect(addHeading, &QToolButton::clicked, this, [this, h] { addHeadingAfter(h); });
        tl->addWidget(addHeading);
        QToolButton *removeHeadingButton = rowIcon(QStringLiteral("remove"), QStringLiteral("Remove heading"), top);
        removeHeadingButton->setObjectName(QStringLiteral("removeHeading"));
        connect(removeHeadingButton, &QToolButton::clicked, this, [this, h] { removeHeading(h); });
        tl->addWidget(removeHeadingButton);
        bl->addWidget(top);

        for (int r = 0; r < heading.inner_wo_data.size(); ++r) {
            const WoArrRow &row = heading.inner_wo_data.at(r);
            auto *line = new QWidget(box);
            auto *rl = new QHBoxLayout(line);
            // The grip's 30 pixels plus the top bar's spacing of 6 make 36, so the subtitles start
            // right under the heading title.
            rl->setContentsMargins(36, 0, 0, 0);
            rl->setSpacing(8);
            // A name taken from a slab or block is locked while a link is chosen. Once the link
            // text is empty, the same row can be edited although it is still linked. Rows added by
            // hand are not linked and stay open.
            const bool fixedName = linkChosen && row.isLinked();
            QLineEdit *sub = rowField(QStringLiteral("Sub Title"), line, fixedName);
            sub->setObjectName(QStringLiteral("subTitle"));
            sub->setText(row.wo_name);
            connect(sub, &QLineEdit::textChanged, this, [this, h, r](const QString &t) {
                if (h < m_headings.size() && r < m_headings[h].inner_wo_data.size())
                    m_headings[h].inner_wo_data[r].wo_name = t;
            });
            rl->addWidget(sub, 3);
            QLineEdit *pct = rowField(QStringLiteral("Percentage"), line);
            pct->setObjectName(QStringLiteral("percentage"));
            pct->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            ui::setInputFormatters(pct, {new ui::LeadingDecimalFilter(2, ui::LeadingDecimalFilter::Leading::AtLeastOneDigit)});
            // Set before the handler is connected, so a rebuild shows the stored amount and does
            // not calculate each row again.
            pct->setText(row.wo_percentage);
            connect(pct, &QLineEdit::textChanged, this, [this, h, r](const QString &t) { onPercentageEdited(h, r, t); });
            rl->addWidget(pct, 1);
            // Read-only, because the amount follows from the percentage and is written by
            // onPercentageEdited.
            QLineEdit *amt = rowField(QStringLiteral("Approve Amount"), line, true);
            amt->setObjectName(QStringLiteral("amount"));
            amt->setText(row.wo_amount);
            rl->addWidget(amt, 2);
            QToolButton *add = rowIcon(QStringLiteral("plus"), QStringLiteral("Add row"), line);
            add->setObjectName(QStringLiteral("addRow"));
            connect(add, &QToolButton::clicked, this, [this, h, r] { addRowAfter(h, r); });
            rl->addWidget(add);
            // The first row cannot be removed on its own; its heading is removed instead. The gap
            // takes the button's place, so the columns of all rows line up.
            if (r > 0) {
                QToolButton *remove = rowIcon(QStringLiteral("remove"), QStringLiteral("Remove row"), line);
                remove->setObjectName(QStringLiteral("removeRow"));
                connect(remove, &QToolButton::clicked, this, [this, h, r] { removeRow(h, r); });
                rl->addWidget(remove);
            } else {
                auto *gap = new QWidget(line);
                gap->setFixedSize(34, 34);
                rl->addWidget(gap);
            }
            bl->addWidget(line);
            hw.rows.append({sub, pct, amt});
        }
        boxes->addWidget(box);
        // Added in the order of m_headings: dropEvent takes the position in this list as the index
        // for moveHeading.
        m_area->headings.append(hw);
    }
    recomputeTotals();
}

// Adds up the rows from the data and not from the fields, so the data has to be written first. The
// result stays in m_totals, where preview takes it from.
void RequestWorkOrderPercentage::recomputeTotals()
{
    m_totals = totalsOf(m_headings);
    m_totalPct->setText(fixedText(m_totals.percentage, 2) + QStringLiteral(" %"));
    m_totalAmount->setText(QStringLiteral("\u20B9 ") + fixedText(m_totals.amount, 2));
}

// The fast path for typing: it changes one row in place instead of calling updateContent. The
// index test covers a signal from a field whose row is no longer there.
void RequestWorkOrderPercentage::onPercentageEdited(int h, int r, const QString &text)
{
    if (h >= m_headings.size() || r >= m_headings[h].inner_wo_data.size())
        return;
    WoArrRow &row = m_headings[h].inner_wo_data[r];
    row.wo_percentage = text;
    // Stored in the row next to the percentage, since the totals, the preview and the draft all
    // read m_headings and not the fields.
    row.wo_amount = rowAmount(numberOf(m_header.valueOne), numberOf(m_header.valueTwo), text);
    // Only the amount and the totals change: the field being typed in keeps its focus.
    if (QLineEdit *amt = amountField(h, r))
        amt->setText(row.wo_amount);
    recomputeTotals();
}

// The new heading comes right below the one whose button was pressed and holds one empty row,
// because the button for adding rows is part of a row.
void RequestWorkOrderPercentage::addHeadingAfter(int h)
{
    if (h < 0 || h >= m_headings.size())
        return;
    m_headings.insert(h + 1, WoArrHeading{{WoArrRow{}}, QString()});
    updateContent();
}

// The last heading may go as well. updateContent then shows the ADD TEMPLATE block, and
// addTemplate leads back to a first heading.
void RequestWorkOrderPercentage::removeHeading(int h)
{
    if (h < 0 || h >= m_headings.size())
        return;
    m_headings.removeAt(h);
    updateContent();
}

// Inserts at r + 1, so pressing the button in the first of three rows makes the new one the second
// and moves the other two down.
void RequestWorkOrderPercentage::addRowAfter(int h, int r)
{
    if (h < 0 || h >= m_headings.size() || r < 0 || r >= m_headings[h].inner_wo_data.size())
        return;
    m_headings[h].inner_wo_data.insert(r + 1, WoArrRow{});
    updateContent();
}

// Refuses r = 0 like the form, which has no remove button there, so a heading that has rows does
// not lose its last one.
void RequestWorkOrderPercentage::removeRow(int h, int r)
{
    if (h < 0 || h >= m_headings.size() || r <= 0 || r >= m_headings[h].inner_wo_data.size())
        return;
    m_headings[h].inner_wo_data.removeAt(r);
    updateContent();
}

// Its button exists only while m_headings is empty, so the heading put in front is then the only
// one.
void RequestWorkOrderPercentage::addTemplate()
{
    m_headings.prepend(WoArrHeading{{WoArrRow{}}, QString()});
    updateContent();
}

// to is the index after the move, as dropEvent worked it out: moving 0 to 2 in A B C D gives B C A
// D. Unusable indices are refused here, since the area passes on the dragged number without
// checking it against the list.
void RequestWorkOrderPercentage::moveHeading(int from, int to)
{
    if (from < 0 || from >= m_headings.size() || to < 0 || to >= m_headings.size() || from == to)
        return;
    m_headings.move(from, to);
    updateContent();
}

// Turns one kind on or off and builds the link text from the names now marked "1", in the order of
// m_structure and not in the order of tapping. With entries named Slab and Masonry, both off,
// tapping Masonry gives "Masonry", then tapping Slab gives "Slab, Masonry", and tapping Masonry
// again leaves "Slab".
void RequestWorkOrderPercentage::toggleKind(int kind)
{
    if (kind < 0 || kind >= m_structure.size())
        return;
    std::optional<QString> &selected = m_structure[kind].selected;
    const bool off = selected && (selected->isEmpty() || *selected == QLatin1String("0"));
    selected = off ? QStringLiteral("1") : QStringLiteral("0");
    QStringList names;
    for (const slabmasonry::ListElement &e : std::as_const(m_structure))
        if (e.selected.value_or(QString()) == QLatin1String("1"))
            names.append(e.name.value_or(QString()));
    m_linkText = names.join(QStringLiteral(", "));
    m_linkField->setText(m_linkText);
    // Runs only after m_linkText has its new value, because that text decides which headings are
    // made.
    replaceByLink();
}

// Makes new headings for the chosen kinds, and percentages typed so far go with the old ones. The
// choice is made by comparing the joined names, so it depends on the names and the order in which
// the server lists them. The structure is read by position too: entry 0 holds the slabs and entry
// 1 the masonry.
void RequestWorkOrderPercentage::replaceByLink()
{
    using namespace slabmasonry;
    auto slabHeadings = [this]() {
        QList<WoArrHeading> out;
        if (m_structure.isEmpty())
            return out;
        // One heading per slab, with an empty title and the slab as its only row. Without slabs
        // the result is empty, and the form then shows the ADD TEMPLATE block.
        for (const Slablist &s : m_structure.at(0).slablist.value_or(QList<Slablist>{}))
            out.append(WoArrHeading{{WoArrRow{s.slab_name.value_or(QString()), {}, {}, s.slab_id.value_or(QString()),
                                              QStringLiteral("0")}},
                                    QString()});
        return out;
    };
    auto masonryEntries = [this]() {
        return m_structure.size() > 1 ? m_structure.at(1).masonrylist.value_or(QList<Masonrylist>{}) : QList<Masonrylist>{};
    };
    auto blockRows = [](const Masonrylist &m) {
        QList<WoArrRow> rows;
        // The id that does not apply is "0": a block row has it in place of the slab id, and a
        // slab row in place of the block id.
        for (const Block &b : m.block)
            rows.append(WoArrRow{b.block_name.value_or(QString()), {}, {}, QStringLiteral("0"), b.block_id.value_or(QString())});
        return rows;
    };

    if (m_linkText == QLatin1String("Slab")) {
        m_headings = slabHeadings();
    } else if (m_linkText == QLatin1String("Masonry")) {
        QList<WoArrHeading> out;
        for (const Masonrylist &m : masonryEntries())
            out.append(WoArrHeading{blockRows(m), m.masonry_name.value_or(QString())});
        m_headings = out;
    } else if (m_linkText == QLatin1String("Slab, Masonry")) {
        QList<WoArrHeading> out = slabHeadings();
        const QList<Masonrylist> entries = masonryEntries();
        if (!entries.isEmpty()) {
            // With both kinds chosen, only the blocks of the first masonry entry are used, and
            // each slab's heading gets all of them after its own row. Two slabs and three blocks
            // make two headings of four rows each.
            const QList<WoArrRow> blocks = blockRows(entries.first());
            for (WoArrHeading &h : out)
                h.inner_wo_data.append(blocks);
        }
        m_headings = out;
    } else {
        // Nothing chosen, or other names: the rows stay, and every subtitle can be typed again.
        updateContent();
        return;
    }
    updateContent();
}

// Does nothing before the structure has arrived, as there would be no lines to offer.
void RequestWorkOrderPercentage::openLinkChooser()
{
    if (!m_loaded)
        return;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Slab/Masonry or Both");
    for (const slabmasonry::ListElement &e : std::as_const(m_structure))
        o.lines.append(ui::ChoiceDialog::Line(e.name.value_or(QString()), e.selected.value_or(QString()) == QLatin1String("1")));
    o.mark = ui::ChoiceMark::FilledCircle;
    o.buttons = {QStringLiteral("OK")};
    o.windowFraction = QSizeF(2.0 / 3.0, 2.0 / 3.0);
    QPointer<RequestWorkOrderPercentage> self(this);
    ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *dialog, int line) {
            if (!self)
                return false;
            // Each tap takes effect at once, and the headings behind the dialog are replaced while
            // it is still open. OK therefore has nothing left to apply.
            self->toggleKind(line);
            QList<bool> marks;
            for (const slabmasonry::ListElement &e : std::as_const(self->m_structure))
                marks.append(e.selected.value_or(QString()) == QLatin1String("1"));
            // The marks are read back from m_structure after the toggle, so the dialog shows what
            // was stored and not what was tapped.
            dialog->setMarks(marks);
            return marks.value(line);
        },
        {});
}

// Checks the sums last stored by recomputeTotals, which are the ones in the total row, so the user
// is judged by the figures on screen. The first problem found gives its message and ends the
// attempt.
void RequestWorkOrderPercentage::preview()
{
    switch (previewCheck(m_headings, m_totals, m_totalValue)) {
    case PreviewCheck::NotHundred:
        ui::MessageAlert::show(this, QStringLiteral("Please match total percentage to 100."));
        return;
    case PreviewCheck::NoSubtitle:
        ui::MessageAlert::show(this, QStringLiteral("Please Enter Subtitle"));
        return;
    case PreviewCheck::Ok:
        break;
    }
    // Hands over the sum of the row amounts and the headings left by keptHeadings; m_headings
    // stays as it is on this screen.
    pushNext(new WorkOrderPercentagePreview(m_ctx, m_header, m_totals.amount, keptHeadings(m_headings)));
}

// Skips previewCheck, so a draft may be saved at 40 percent or without subtitles. The body is
// built after the user confirms, from the headings as they are then. The later callbacks test self
// again because the screen may be gone when they run.
void RequestWorkOrderPercentage::saveDraft()
{
    QPointer<RequestWorkOrderPercentage> self(this);
    ui::MessageAlert::confirm(
        this,
        QStringLiteral("Are you sure, you want to save the draft? \nYou can upload the saved draft on backend through excel."),
        [self] {
            if (!self)
                return;
            MultipartBody body;
            QString unreadable;
            // The draft carries the full value of the order, where preview passes on the sum of
            // the rows; the two can differ while the percentages are incomplete. If a file cannot
            // be read, the method reports its name and sends nothing.
            if (!percentageSubmission(body, self->m_ctx, self->m_header, fixedText(self->m_totalValue, 2),
                                      draftHeadings(self->m_headings, self->m_totalValue), QString(), true, &unreadable)) {
                ui::MessageAlert::show(self, QStringLiteral("The file %1 could not be read.").arg(unreadable));
                return;
            }
            // The wizard closes only from the callback of the success message, so the user has
            // seen the confirmation before the screen goes.
            sendSubmission(self, kSetWoByPercentage, body, self->m_draft, [self] {
                if (self)
                    showSubmitted(self, QStringLiteral("Request submitted successfully"), [self] {
                        if (self)
                            WizardScreen::closeWizard(self);
                    });
            });
        },
        {}, QStringLiteral("CLOSE"), QStringLiteral("SUBMIT"));
}

} // namespace orvane::workorders
