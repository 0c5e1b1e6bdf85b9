/*
 * Shows the raw material stock of one project tower as a page with a search, a date filter, cards
 * that open on a tap and a bar of totals. An answer fills m_all; m_shown holds the indexes into
 * m_all that match the search, and the rows of the list are positions in m_shown. A new answer and
 * a changed search both go through filterSearchResults(), which ends in rebuild(). The open state
 * of a card is kept in its material, not in the card, because cards are reused for other rows.
 */
#include "modules/purchase/InventoryManagement.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/purchase/PurchaseRoad.h"
#include "modules/purchase/PurchaseWidgets.h"
#include "modules/purchase/PurchaseOrderRecords.h"
#include "ui/CardScroller.h"
#include "ui/DatePicker.h"
#include "ui/Navigator.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::purchase {

namespace {
// The shared text style of the table cells, the heading, the date labels and the totals; white is
// for the totals bar with its filled background.
ui::AppText *cellText(const QString &text, QWidget *parent, int weight = 400, bool white = false,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    ui::AppText::Style s;
    s.fontSize = 15;
    s.weight = weight;
    s.align = align;
    s.color = white ? QColor(Qt::white) : QColor(Qt::black);
    return new ui::AppText(text, s, parent);
}

// Four equal columns and room for the arrow, as the header and the cards share.
QHBoxLayout *columnsRow(const QStringList &texts, QWidget *parent, int weight, QWidget *trailing = nullptr)
{
    // The layout comes back without a parent, though its texts already belong to the given widget.
    // The caller must install it on that widget or add it to that widget's layout.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(8);
    // Equal stretch factors share the width evenly, so the header and the cards line up whatever
    // their texts are. The name column is set left and the number columns are centred.
    for (int i = 0; i < texts.size(); ++i)
        row->addWidget(cellText(texts.at(i), parent, weight, false, i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter), 1);
    if (trailing)
        row->addWidget(trailing);
    else
        row->addSpacing(26);
    // The texts are the first items of the row, in order, and a trailing widget comes after them.
    // MaterialCard relies on this to find its cells by index.
    return row;
}

QLineEdit *dateField(QWidget *parent)
{
    // The page's constructor casts both date fields back to PickerField to connect their tapped
    // signal, so this must stay a PickerField although the return type is wider.
    auto *f = new PickerField(QString(), false, parent);
    f->addAction(ui::icon(QStringLiteral("calendar"), Qt::black), QLineEdit::TrailingPosition);
    f->setFixedWidth(170);
    return f;
}

const QPixmap &arrowPixmap(bool open)
{
    static const auto make = [](bool up) {
        QPixmap pm = ui::iconPixmap(up ? QStringLiteral("chevron-up") : QStringLiteral("chevron-down"), 22, Qt::black);
        if (pm.isNull()) // an older icon set: the down mark turned over
            pm = ui::iconPixmap(QStringLiteral("chevron-down"), 22, Qt::black).transformed(QTransform().rotate(up ? 180 : 0));
        return pm;
    };
    // Both pixmaps are made on the first call, when the application object that QPixmap needs
    // exists, and are then shared by the cards for the rest of the run.
    static const QPixmap down = make(false), up = make(true);
    return open ? up : down;
}

// A raw material's card: its stock in, out and remaining and, opened, a row
// per grade type and the stock values; a tap opens or closes it. The list
// recycles its cards: setMaterial() shows another material. The look comes
// from the screen's style sheet.
class MaterialCard : public ui::TapFrame {
public:
    // Builds the parts that stay the same for every material, with empty texts. setMaterial()
    // fills them, so a card shows nothing useful before its first bind.
    explicit MaterialCard(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("materialCard"));
        setAttribute(Qt::WA_StyledBackground);
        auto *cl = new QVBoxLayout(this);
        cl->setContentsMargins(0, 4, 0, 4);
        cl->setSpacing(0);
        m_arrow = new QLabel(this);
        m_arrow->setFixedWidth(26);
        QHBoxLayout *head = columnsRow({QString(), QString(), QString(), QString()}, this, 600, m_arrow);
        // Items 0 to 3 are the texts columnsRow() made, which is why the cast holds; the arrow is
        // item 4.
        for (int i = 0; i < 4; ++i)
            m_cells[i] = static_cast<ui::AppText *>(head->itemAt(i)->widget());
        cl->addLayout(head);
        m_open = new QWidget(this);
        auto *ol = new QVBoxLayout(m_open);
        ol->setContentsMargins(0, 0, 0, 0);
        ol->setSpacing(0);
        auto *sep = new QFrame(m_open);
        sep->setObjectName(QStringLiteral("materialRule"));
        sep->setFixedHeight(1);
        ol->addWidget(sep);
        m_grades = new QVBoxLayout;
        m_grades->setContentsMargins(0, 0, 0, 0);
        m_grades->setSpacing(0);
        ol->addLayout(m_grades);
        auto *values = new QHBoxLayout;
        values->setContentsMargins(14, 8, 14, 8);
        m_in = cellText(QString(), m_open, 600);
        m_in->setObjectName(QStringLiteral("stockInValue"));
        m_rest = cellText(QString(), m_open, 600);
        m_rest->setObjectName(QStringLiteral("remainingStockValue"));
        values->addWidget(m_in, 1);
        values->addWidget(m_rest, 1);
        ol->addLayout(values);
        cl->addWidget(m_open);
        // Runs last because it reaches only children that exist by now. The card itself is left
        // out, or it would get no taps either.
        transparent(this, false);
    }
    // A reused card still carries its former material, so whatever shows must be set again here:
    // the arrow, the four cells, the grade rows and, for an open card, the two values.
    void setMaterial(const ProjectInventoryListDatum &m)
    {
        const bool open = m.expanded == QLatin1String("1");
        setProperty("expanded", open);
        m_arrow->setPixmap(arrowPixmap(open));
        m_cells[0]->setText(m.grade_name.value_or(QString()));
        m_cells[1]->setText(inventoryNumberText(m.total_quantity));
        m_cells[2]->setText(inventoryNumberText(m.total_consum));
        m_cells[3]->setText(inventoryNumberText(m.total_remaing));
        // Only an open card has rows for its grade types.
        while (QLayoutItem *item = m_grades->takeAt(0)) {
            // takeAt() hands the item over, and deleting a layout item does not delete its widget,
            // so both are deleted. The row's own layout and texts go with the row widget.
            delete item->widget();
            delete item;
        }
        if (open) {
            for (const Description &d : m.description) {
                auto *row = new QWidget(m_open);
                row->setObjectName(QStringLiteral("gradeTypeRow"));
                row->setAttribute(Qt::WA_StyledBackground);
                row->setLayout(columnsRow({d.grad_type_name.value_or(QString()), inventoryNumberText(d.total_quantity),
                                           inventoryNumberText(d.total_consum), inventoryNumberText(d.total_remaing)},
                                          row, 400));
                // This row was made after the constructor's pass over the children, so it needs
                // its own, this time with the row itself included.
                transparent(row, true);
                m_grades->addWidget(row);
            }
            // The stock in value is read from total_stock_in_value and the remaining one from
            // total_po_value, the same pairing the page uses for its totals. A closed card skips
            // both texts, as they are hidden with m_open.
            m_in->setText(QStringLiteral("Stock In Value : ") + inventoryValueText(m.total_stock_in_value));
            m_rest->setText(QStringLiteral("Remaining Stock Value : ") + inventoryValueText(m.total_po_value));
        }
        m_open->setVisible(open);
    }

private:
    // Taps reach the card, whatever is under the pointer.
    static void transparent(QWidget *w, bool itself)
    {
        if (itself)
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        // findChildren() searches the whole tree below the widget, so the texts inside nested rows
        // are covered as well.
        for (QWidget *child : w->findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QLabel *m_arrow;
    // Name, stock in, stock out and remaining, in the order of the header's columns.
    ui::AppText *m_cells[4] = {};
    QWidget *m_open;
    // Holds one row widget per grade type while the card is open and is empty while it is closed.
    QVBoxLayout *m_grades;
    ui::AppText *m_in;
    ui::AppText *m_rest;
};
} // namespace

// Builds the page from top to bottom, then shows it empty and asks for the first list once the
// event loop runs.
InventoryManagement::InventoryManagement(const ProjectContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("InventoryManagement"));
    setAttribute(Qt::WA_StyledBackground);
    // One sheet for the page and every card of its list.
    ui::setLook(this, {ui::Look(QStringLiteral("#InventoryManagement")).fill(ui::Role::Surface),
                       ui::CardFrame::look(QStringLiteral("materialCard"), ui::CardFrame::Shape().corners(8).outlined(ui::Role::LedgerRowBorder)),
                       ui::Look(QStringLiteral("#materialRule")).fill(ui::Role::LedgerBorder).noBorder(),
                       ui::Look(QStringLiteral("#gradeTypeRow")).fill(ui::Role::GroupRowFill)});
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::TitleBar(title(), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(bar);

    auto *top = new QWidget(this);
    auto *tl = new QVBoxLayout(top);
    tl->setContentsMargins(24, 12, 24, 6);
    tl->setSpacing(10);
    auto *heading = cellText(QStringLiteral("RAW MATERIAL INVENTORY"), top, 700, false, Qt::AlignCenter);
    tl->addWidget(heading);
    auto *rule = new QFrame(top);
    rule->setFixedHeight(1);
    ui::setLook(rule, ui::Look().fill(ui::Role::LedgerBorder).noBorder());
    tl->addWidget(rule);

    m_search = formField(QStringLiteral("Search by Raw Material"), top);
    m_search->setObjectName(QStringLiteral("inventorySearch"));
    m_search->addAction(ui::icon(QStringLiteral("search"), Qt::black), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    // Typing filters the materials already loaded and sends no request. The slot ends in
    // rebuild(), which uses the list, the empty text and the totals made further down, so nothing
    // may set this text before they exist.
    connect(m_search, &QLineEdit::textChanged, this, &InventoryManagement::filterSearchResults);
    tl->addWidget(m_search);

    auto *dates = new QHBoxLayout;
    dates->setSpacing(10);
    dates->addWidget(cellText(QStringLiteral("From"), top, 600));
    m_fromField = dateField(top);
    m_fromField->setObjectName(QStringLiteral("fromDate"));
    connect(static_cast<PickerField *>(m_fromField), &PickerField::tapped, this, &InventoryManagement::openFromDate);
    dates->addWidget(m_fromField);
    dates->addWidget(cellText(QStringLiteral("To"), top, 600));
    m_toField = dateField(top);
    m_toField->setObjectName(QStringLiteral("toDate"));
    connect(static_cast<PickerField *>(m_toField), &PickerField::tapped, this, &InventoryManagement::openToDate);
    dates->addWidget(m_toField);
    auto *submit = new ui::PrimaryButton(QStringLiteral("Submit"), top, {},
                                         ui::ButtonShape().tall(40).plainWidth().corners(6).pad(0, 20).caption(15, ui::Theme::Weight::SemiBold));
    connect(submit, &QPushButton::clicked, this, &InventoryManagement::submitFilters);
    dates->addWidget(submit);
    QPushButton *reset = framedButton(QStringLiteral("Reset"), top);
    connect(reset, &QPushButton::clicked, this, &InventoryManagement::resetFilters);
    dates->addWidget(reset);
    dates->addStretch();
    tl->addLayout(dates);

    auto *header = new QWidget(top);
    header->setObjectName(QStringLiteral("inventoryHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(header, ui::Look(QStringLiteral("#inventoryHeader")).fill(ui::Role::TableHeadFill).radius(6));
    header->setLayout(columnsRow({QStringLiteral("Raw Material"), QStringLiteral("Stock In"), QStringLiteral("Stock Out"),
                                  QStringLiteral("Remaining")},
                                 header, 700));
    tl->addWidget(header);
    lay->addWidget(top);

    // A card for each material in view, the empty text above them.
    m_list = new ui::CardScroller(this);
    m_list->setObjectName(QStringLiteral("inventoryList"));
    // The window's colour shows behind the cards, painted by the list: a
    // scroll moves the pixels.
    m_list->setBackground(palette().color(QPalette::Window));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setPadding(QMargins(24, 6, 24, 16));
    m_list->setSpacing(10);
    m_list->setBindAhead(8);
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *card = new MaterialCard(parent);
            // The row is looked up at the time of the tap, because the card may by then show
            // another row than the one it was made for.
            card->setOnTap([this, card] { toggle(m_list->rowOf(card)); });
            return card;
        },
        [this](QWidget *card, const QVariant &, int index) {
            // The list learns of a shorter m_shown only in rebuild(), so an index beyond its end
            // is left unbound. A row goes through m_shown to reach its material in m_all.
            if (index < m_shown.size())
                static_cast<MaterialCard *>(card)->setMaterial(m_all.at(m_shown.at(index)));
        });
    ui::AppText::Style es;
    es.fontSize = 16;
    es.color = ui::Theme::color(ui::Role::EmptyNote);
    es.align = Qt::AlignCenter;
    m_emptyBox = new QWidget;
    auto *eb = new QVBoxLayout(m_emptyBox);
    eb->setContentsMargins(24, 16, 24, 0);
    m_empty = new ui::AppText(QStringLiteral("No inventory found"), es, m_emptyBox);
    m_empty->setObjectName(QStringLiteral("noInventory"));
    m_empty->setMinimumHeight(120);
    eb->addWidget(m_empty);
    m_list->setHeader(m_emptyBox);
    lay->addWidget(m_list, 1);

    auto *totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("inventoryTotals"));
    totals->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(totals, ui::Look(QStringLiteral("#inventoryTotals")).fill(ui::Role::Primary));
    totals->setFixedHeight(64);
    auto *bl = new QHBoxLayout(totals);
    bl->setContentsMargins(24, 6, 24, 6);
    // Makes one label with its amount below it and hands the amount's text out through the
    // pointer, so that rebuild() can change it later.
    const auto half = [totals](const QString &label, ui::AppText **value) {
        auto *box = new QVBoxLayout;
        box->setSpacing(2);
        box->addWidget(cellText(label, totals, 400, true, Qt::AlignCenter));
        *value = cellText(QStringLiteral("₹"), totals, 700, true, Qt::AlignCenter);
        box->addWidget(*value);
        return box;
    };
    bl->addLayout(half(QStringLiteral("Remaining Value"), &m_remainingText), 1);
    bl->addLayout(half(QStringLiteral("Total Inventory Value"), &m_totalText), 1);
    lay->addWidget(totals);

    // Needs the widgets above to be in place. With no answer yet, it shows the empty text.
    rebuild();
    // After the first frame, without dates: the server chooses the period.
    QTimer::singleShot(0, this, [this] { getInventoryManagementList(); });
}

QString InventoryManagement::title() const { return ui::projectTowerTitle(m_context.projectName, m_context.towerName); }

QStringList InventoryManagement::totalsTexts() const { return {m_remainingText->fullText(), m_totalText->fullText()}; }

// Asks whether the text would be visible once the page is, so the answer also holds before the
// page is shown. rebuild() hides the box around the text, which counts here too.
bool InventoryManagement::showsEmpty() const { return m_empty->isVisibleTo(this); }

// A date that is not given leaves its field out of the request altogether. The dates in use are
// the arguments, not m_from and m_to, so picking a date changes nothing until submitFilters()
// passes both on.
void InventoryManagement::getInventoryManagementList(std::optional<QDate> startDate, std::optional<QDate> endDate)
{
    FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                      {QStringLiteral("project_id"), m_context.projectId},
                      {QStringLiteral("towar_id"), m_context.towerId}};
    if (startDate)
        fields.set(QStringLiteral("start_date"), englishDate(*startDate, QString::fromLatin1(kWireDate)));
    // The end date goes out one day later than the one picked: 31 March is sent as 1 April, while
    // the field on the page keeps showing 31 March.
    if (endDate)
        fields.set(QStringLiteral("end_date"), englishDate(endDate->addDays(1), QString::fromLatin1(kWireDate)));
    // The answer can arrive after the page is closed; the guarded pointer is then null and the
    // answer is dropped.
    QPointer<InventoryManagement> self(this);
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kProjectInventoryList, fields), ui::RoadOptions{},
                         rootInterpreter<CustomerArchitectCertificate>(&customerArchitectCertificateFromJson,
                                                                       [self](const ProjectInventoryListResponse &answer) {
                                                                           if (!self)
                                                                               return;
                                                                           // The open state lives in these materials, so
                                                                           // replacing them also drops which cards the user had
                                                                           // opened.
                                                                           self->m_all = answer.data;
                                                                           self->m_remainingValue = answer.inventry_total_po_value.value_or(QString());
                                                                           self->m_totalValue = answer.inventry_total_stock_in_value.value_or(QString());
                                                                           // Must follow the assignments above: the indexes in
                                                                           // m_shown still belong to the former list until they
                                                                           // are made again, and the rebuild at its end shows
                                                                           // the new totals. The current search text stays in
                                                                           // force.
                                                                           self->filterSearchResults(self->m_search->text());
                                                                           Q_EMIT self->listApplied();
                                                                       }),
                         {});
}

// Collects positions, not copies. With Cement, Steel and White Cement loaded, typing "cem" leaves
// m_shown as 0 and 2. A material without a name appears only while the search is empty.
void InventoryManagement::filterSearchResults(const QString &text)
{
    m_shown.clear();
    const QString needle = text.toLower();
    for (int i = 0; i < m_all.size(); ++i) {
        if (needle.isEmpty()) {
            m_shown << i;
            continue;
        }
        const std::optional<QString> &name = m_all.at(i).grade_name;
        if (name && name->toLower().contains(needle))
            m_shown << i;
    }
    rebuild();
}

// Takes a row of the list, not an index into m_all: with m_shown holding 0 and 2, row 1 opens the
// third material. A row out of range, such as that of a card no longer in the list, is ignored.
void InventoryManagement::toggle(int shownIndex)
{
    if (shownIndex < 0 || shownIndex >= m_shown.size())
        return;
    ProjectInventoryListDatum &m = m_all[m_shown.at(shownIndex)];
    // Anything but "1" counts as closed, so a first tap opens the card whatever other value the
    // material came with.
    m.expanded = m.expanded == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    // The changed material is shown first and the rows are placed after it, since opening or
    // closing changes the card's height.
    m_list->updateRow(shownIndex);
    m_list->layoutRows();
}

// Brings the list, the empty text and the totals in line with m_shown and the stored values.
// Whoever changes m_shown must call it afterwards, or the list keeps its former row count.
void InventoryManagement::rebuild()
{
    m_emptyBox->setVisible(m_shown.isEmpty());
    m_list->setRowCount(int(m_shown.size()));
    m_list->layoutRows();
    // The amounts are shown as received, without any calculation; a total absent from the answer
    // leaves just the currency sign. The search does not change them, as they cover the whole
    // answer.
    m_remainingText->setText(QStringLiteral("₹") + m_remainingValue);
    m_totalText->setText(QStringLiteral("₹") + m_totalValue);
}

QList<QWidget *> InventoryManagement::cards() const { return m_list->cards(); }

void InventoryManagement::setFromDate(const QDate &date)
{
    m_from = date;
    m_fromField->setText(englishDate(date, QString::fromLatin1(kDashDate)));
    // Keeps the period in order: with To at 5 March, choosing 10 March as From clears To, and it
    // must be picked again before a submit. The same day for both is kept.
    if (m_to && *m_to < date) {
        m_to.reset();
        m_toField->clear();
    }
}

// Does not compare with From itself. The order is kept by openToDate(), which gives the picker
// From as its earliest date, so any other caller has to see to it.
void InventoryManagement::setToDate(const QDate &date)
{
    m_to = date;
    m_toField->setText(englishDate(date, QString::fromLatin1(kDashDate)));
}

void InventoryManagement::openFromDate()
{
    QPointer<InventoryManagement> self(this);
    ui::showAutoFormatDatePicker(this, QDate(2000, 1, 1), m_from.value_or(QDate::currentDate()), QDate(2101, 1, 1),
                                 [self](std::optional<QDate> d) {
                                     // No date means the picker was left without a choice, and the
                                     // former date stays. The page may also be gone by then.
                                     if (self && d)
                                         self->setFromDate(*d);
                                 });
}

void InventoryManagement::openToDate()
{
    QPointer<InventoryManagement> self(this);
    // Opens on the chosen To, else on From, else on today.
    const QDate initial = m_to ? *m_to : m_from.value_or(QDate::currentDate());
    ui::showAutoFormatDatePicker(this, m_from.value_or(QDate(2000, 1, 1)), initial, QDate(2101, 1, 1),
                                 [self](std::optional<QDate> d) {
                                     if (self && d)
                                         self->setToDate(*d);
                                 });
}

void InventoryManagement::submitFilters()
{
    // A request with dates needs both ends; with one missing the button does nothing.
    if (!m_from || !m_to)
        return;
    getInventoryManagementList(m_from, m_to);
}

// Clears the two dates and their fields only. No request is sent, so the cards and totals stay
// those of the last answer, and the search text is kept.
void InventoryManagement::resetFilters()
{
    m_from.reset();
    m_to.reset();
    m_fromField->clear();
    m_toField->clear();
}

} // namespace orvane::purchase
