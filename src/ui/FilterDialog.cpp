/*
 * Shows a catalogue of filter groups as two item lists, works on its own copy of that catalogue,
 * and reports through callbacks. A tap on a group or value is queued, then showGroup() or
 * tapValue() changes the copy, brings the lists up to date and calls changed(). The value list is
 * a filtered view: applySearch() fills m_shown with indices into the shown group's details, and
 * rebuildValues() makes one row per entry, so a row number has to go through m_shown before it
 * means a value. The buttons go through press() to doReset() or doApply(), and closing goes
 * through finish(), which takes effect once.
 */
#include "ui/FilterDialog.h"
#include "ui/Look.h"

#include "ui/ChoiceMarks.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {
// The delegates paint from these item roles, not from the view's selection or check state, so a
// changed tick has to be written to the item before it shows.
constexpr int kFilterTickedRole = Qt::UserRole + 1; // group: its count > 0; value: ticked
constexpr int kFilterCurrentRole = Qt::UserRole + 2; // group: the shown one
const QColor kFilterColumnGrey = Theme::color(Role::LightDivider);

QFont filterFont(int px, int weight)
{
    QFont f(appFontFamily());
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    return f;
}

// A group of the left column: bold name, a black dot when a value is ticked,
// white behind the shown group.
class FilterGroupDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), 46};
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect;
        if (index.data(kFilterCurrentRole).toBool())
            p->fillRect(r, Qt::white);
        const QFont f = filterFont(14, 700);
        const QFontMetrics fm(f);
        const bool dot = index.data(kFilterTickedRole).toBool();
        // The text loses 12 px on each side, and 14 more when a dot follows. In a 200 px row with
        // a dot, the text gets at most 162 px and ends at x 173, and the dot is centred at 182,
        // still inside the row.
        const int room = r.width() - 24 - (dot ? 14 : 0);
        const QString text = fm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, qMax(0, room));
        p->setFont(f);
        p->setPen(Qt::black);
        const QRect textRect(r.left() + 12, r.top(), fm.horizontalAdvance(text), r.height());
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
        if (dot) {
            p->setPen(Qt::NoPen);
            p->setBrush(Qt::black);
            p->drawEllipse(QPointF(textRect.right() + 9, r.center().y() + 0.5), 3.5, 3.5);
        }
        p->restore();
    }
};

// A value of the right column: a check box and its name.
class FilterValueDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), 42};
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        const QRect r = option.rect;
        if (option.state & QStyle::State_MouseOver)
            p->fillRect(r, Theme::color(Role::SoftTint));
        const QRect box(r.left() + 12, r.top() + (r.height() - 22) / 2, 22, 22);
        drawChoiceMark(*p, box, ChoiceMark::CheckBox, index.data(kFilterTickedRole).toBool());
        const QFont f = filterFont(15, 400);
        const QFontMetrics fm(f);
        // QRect::right() is the last pixel inside the box, so a row starting at 0 has its box at
        // 12 to 33 and its text from 45. The elision below uses the same width as the text
        // rectangle.
        const int left = box.right() + 12;
        p->setFont(f);
        p->setPen(Qt::black);
        p->drawText(QRect(left, r.top(), r.right() - left - 8, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, r.right() - left - 8));
        p->restore();
    }
};

QPushButton *filterButton(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QStringLiteral("filterButton"));
    b->setCursor(Qt::PointingHandCursor);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the search
    // field would then press one of them.
    b->setAutoDefault(false);
    b->setFont(filterFont(14, 700));
    b->setMinimumSize(150, 40);
    // Greyed while there is nothing to reset or apply; the caption stays white.
    setLook(b, PrimaryButton::look(ButtonShape().corners(6).pad(8, 18).hover(Role::Tooltip)
                                       .whenDisabled(Role::PrimaryDisabledSoft, Role::OnPrimary)));
    return b;
}

// Takes over `delegate`: setItemDelegate() does not own what it is given, so the delegate is made
// a child of the list and goes with it.
QListWidget *filterList(QWidget *parent, QAbstractItemDelegate *delegate, const QColor &background)
{
    auto *l = new QListWidget(parent);
    l->setFrameShape(QFrame::NoFrame);
    l->setSelectionMode(QAbstractItemView::NoSelection);
    l->setFocusPolicy(Qt::NoFocus);
    l->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setMouseTracking(true);
    l->viewport()->setCursor(Qt::PointingHandCursor);
    setLook(l, Look(QStringLiteral("QListWidget")).fill(background).noBorder());
    delegate->setParent(l);
    l->setItemDelegate(delegate);
    return l;
}
} // namespace

// An index outside the catalogue changes nothing. The tick is set through setSelected(), not
// written to the field, because the group's selectedCount has to follow it.
void FilterDialog::flipTick(QList<FilterList> &groups, int group, int value)
{
    if (group < 0 || group >= groups.size() || value < 0 || value >= groups[group].details.size())
        return;
    FilterList &g = groups[group];
    g.setSelected(value, !g.details.at(value).isSelected);
}

// Clears the whole group, then ticks the tapped value unless it was the ticked one. With value 1
// ticked, a tap on 2 leaves 2 alone and a count of 1; a second tap on 2 leaves nothing and a count
// of 0.
void FilterDialog::singleTick(QList<FilterList> &groups, int group, int value)
{
    if (group < 0 || group >= groups.size() || value < 0 || value >= groups[group].details.size())
        return;
    FilterList &g = groups[group];
    // Read before the loop below, which wipes the old state.
    const bool wasTicked = g.details.at(value).isSelected;
    for (Detail &d : g.details)
        d.isSelected = false;
    g.details[value].isSelected = !wasTicked;
    g.selectedCount = wasTicked ? 0 : 1;
}

FilterDialog *FilterDialog::open(QWidget *context, const QList<FilterList> &groups, const Options &options,
                                 OnChanged onChanged, OnApply onApply, OnReset onReset)
{
    auto *d = new FilterDialog(context, groups, options, std::move(onChanged),
                               std::move(onApply), std::move(onReset));
    // Qualified because the static open() of this class hides QDialog's. It returns at once, and
    // the dialog deletes itself on closing, so a caller must not keep the plain pointer beyond
    // that.
    d->QDialog::open();
    return d;
}

FilterDialog::FilterDialog(QWidget *window, const QList<FilterList> &groups, const Options &options,
                           OnChanged onChanged, OnApply onApply, OnReset onReset)
    : OverlayDialog(window, QSize(1000, 700)), m_groups(groups), m_options(options), m_onChanged(std::move(onChanged)),
      m_onApply(std::move(onApply)), m_onReset(std::move(onReset))
{
    setObjectName(QStringLiteral("FilterDialog"));
    // Keeps the index inside the catalogue: 5 with three groups becomes 2. An empty catalogue
    // gives 0, which is not a valid index, so code that reads m_groups[m_group] first checks it
    // against the size.
    m_group = qBound(0, options.groupIndex, qMax(0, int(m_groups.size()) - 1));

    auto *outer = new QVBoxLayout(this);
    m_card = new QWidget(this);
    setCard(m_card);
    m_card->setObjectName(QStringLiteral("filterCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    // Both looks sit on the card and are matched by object name, so the names set on the card and
    // on the title bar must stay the same as the ones given here.
    setLook(m_card, {CardFrame::look(QStringLiteral("filterCard"), CardShape().noBorderRule()),
                     CardFrame::look(QStringLiteral("filterTitle"),
                                     CardShape().filled(Role::Primary).noBorderRule().cornersEach(10, 10, 0, 0))});
    auto *v = new QVBoxLayout(m_card);
    v->setContentsMargins(0, 0, 0, 16);
    v->setSpacing(0);

    auto *titleBar = new QWidget(m_card);
    titleBar->setObjectName(QStringLiteral("filterTitle"));
    titleBar->setAttribute(Qt::WA_StyledBackground);
    auto *tl = new QHBoxLayout(titleBar);
    tl->setContentsMargins(16, 12, 16, 12);
    auto *title = new QLabel(QStringLiteral("FILTER"), titleBar);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(filterFont(16, 700));
    setLook(title, Look().ink(Role::OnPrimary).clear());
    tl->addWidget(title);
    v->addWidget(titleBar);

    auto *panes = new QHBoxLayout;
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    m_groupList = filterList(m_card, new FilterGroupDelegate, kFilterColumnGrey);
    m_groupList->setObjectName(QStringLiteral("filterGroups"));
    connect(m_groupList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int row = m_groupList->row(item);
        // Queued because the work may end in rebuildGroups(), through a caller that answers
        // OnChanged with setGroups(). That deletes the clicked item, which must not happen while
        // the list is still delivering its click. With `this` as context, the call is dropped if
        // the dialog goes first.
        QMetaObject::invokeMethod(this, [this, row] { showGroup(row); }, Qt::QueuedConnection);
    });
    panes->addWidget(m_groupList, 1);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(12, 12, 12, 0);
    right->setSpacing(8);
    auto *field = new FloatTextInputField(QStringLiteral("Search"), QStringLiteral("Search"), m_card);
    field->setObjectName(QStringLiteral("filterSearch"));
    field->setMinimumHeight(0);
    field->setFixedHeight(40);
    field->setAccessibleName(QStringLiteral("Search"));
    field->addAction(icon(QStringLiteral("search"), Theme::color(Role::SecondaryInk)), QLineEdit::LeadingPosition);
    connect(field, &QLineEdit::textChanged, this, &FilterDialog::applySearch);
    m_search = field;
    right->addWidget(field);
    auto *rule = new QFrame(m_card);
    rule->setFixedHeight(1);
    setLook(rule, Look().fill(Role::Divider).noBorder());
    right->addWidget(rule);
    // A sheet without a search keeps the field (empty, so every value shows) off screen.
    field->setVisible(m_options.searchField);
    rule->setVisible(m_options.searchField);
    m_valueList = filterList(m_card, new FilterValueDelegate, Qt::white);
    m_valueList->setObjectName(QStringLiteral("filterValues"));
    connect(m_valueList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The row is turned into a details index now, while m_shown still matches the rows on
        // screen. A row without an entry gives -1, which tapValue() refuses.
        const int value = m_shown.value(m_valueList->row(item), -1);
        QMetaObject::invokeMethod(this, [this, value] { tapValue(value); }, Qt::QueuedConnection);
    });
    right->addWidget(m_valueList, 1);
    panes->addLayout(right, 2);
    v->addLayout(panes, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 16, 16, 0);
    buttons->setSpacing(16);
    buttons->addStretch(1);
    m_reset = filterButton(QStringLiteral("RESET"), m_card);
    m_apply = filterButton(QStringLiteral("APPLY FILTER"), m_card);
    // Both buttons go through press(), so a click meets the same guards as a call from code.
    connect(m_reset, &QPushButton::clicked, this, [this] { press(QStringLiteral("RESET")); });
    connect(m_apply, &QPushButton::clicked, this, [this] { press(QStringLiteral("APPLY FILTER")); });
    buttons->addWidget(m_reset);
    buttons->addWidget(m_apply);
    buttons->addStretch(1);
    v->addLayout(buttons);

    outer->addWidget(m_card, 0, Qt::AlignCenter);
    placeCard();
    // These come last because they fill both lists and need the widgets made above.
    rebuildGroups();
    applySearch(QString());
}

// Keeps the shown group where the new catalogue still has that index, and keeps the typed search.
// It does not call changed(), so a caller may use it from within OnChanged without starting a
// loop.
void FilterDialog::setGroups(const QList<FilterList> &groups)
{
    m_groups = groups;
    m_group = qBound(0, m_group, qMax(0, int(m_groups.size()) - 1));
    rebuildGroups();
    applySearch(m_search->text());
}

void FilterDialog::rebuildGroups()
{
    m_groupList->clear();
    for (int i = 0; i < m_groups.size(); ++i) {
        auto *item = new QListWidgetItem(m_groups.at(i).name.value_or(QString()), m_groupList);
        item->setData(kFilterTickedRole, m_groups.at(i).selectedCount > 0);
        item->setData(kFilterCurrentRole, i == m_group);
        item->setToolTip(plainToolTip(item->text()));
    }
}

// Relies on m_shown holding indices of the current group, as details.at() needs a valid index.
// applySearch() therefore refills m_shown before calling this.
void FilterDialog::rebuildValues()
{
    m_valueList->clear();
    if (m_group >= m_groups.size())
        return;
    const QList<Detail> &details = m_groups.at(m_group).details;
    for (int i : std::as_const(m_shown)) {
        auto *item = new QListWidgetItem(details.at(i).name.value_or(QString()), m_valueList);
        item->setData(kFilterTickedRole, details.at(i).isSelected);
        item->setToolTip(plainToolTip(item->text()));
    }
}

// Rewrites the marks on the existing items instead of rebuilding them, so a tick leaves the rows
// and the scroll position alone. Both loops stop at the shorter of list and data.
void FilterDialog::refreshValueMarks()
{
    if (m_group < m_groups.size()) {
        const QList<Detail> &details = m_groups.at(m_group).details;
        for (int row = 0; row < m_valueList->count() && row < m_shown.size(); ++row)
            m_valueList->item(row)->setData(kFilterTickedRole, details.value(m_shown.at(row)).isSelected);
    }
    for (int i = 0; i < m_groupList->count() && i < m_groups.size(); ++i) {
        m_groupList->item(i)->setData(kFilterTickedRole, m_groups.at(i).selectedCount > 0);
        m_groupList->item(i)->setData(kFilterCurrentRole, i == m_group);
    }
}

// Matches the text anywhere in the name, ignoring case; a value without a name counts as empty
// text. If values 0 and 2 of three match, m_shown is [0, 2] and row 1 stands for value 2.
void FilterDialog::applySearch(const QString &text)
{
    m_shown.clear();
    if (m_group < m_groups.size()) {
        const QString needle = text.toLower();
        const QList<Detail> &details = m_groups.at(m_group).details;
        for (int i = 0; i < details.size(); ++i)
            if (text.isEmpty() || details.at(i).name.value_or(QString()).toLower().contains(needle))
                m_shown.append(i);
    }
    rebuildValues();
}

bool FilterDialog::showGroup(int group)
{
    if (m_done || group < 0 || group >= m_groups.size())
        return false;
    m_group = group;
    // A new group starts with an empty search.
    m_search->blockSignals(true);
    // With signals blocked, clearing does not run applySearch() through textChanged; the call
    // below does it once, for the new group.
    m_search->clear();
    m_search->blockSignals(false);
    applySearch(QString());
    refreshValueMarks();
    changed();
    return true;
}

bool FilterDialog::tapValue(int value)
{
    // A value that the search hides is refused too, since it has no row to tap.
    if (m_done || !m_shown.contains(value))
        return false;
    // A caller's own rule comes before singleChoiceGroups, which then has no effect.
    if (m_options.tick) {
        m_options.tick(m_groups, m_group, value);
        // The caller's rule may change the catalogue's shape (the notifications
        // rebuild their group column from the ticked projects).
        m_group = qBound(0, m_group, qMax(0, int(m_groups.size()) - 1));
        rebuildGroups();
        applySearch(m_search->text());
    } else if (m_options.singleChoiceGroups.contains(m_group)) {
        singleTick(m_groups, m_group, value);
    } else {
        flipTick(m_groups, m_group, value);
    }
    refreshValueMarks();
    changed();
    return true;
}

// Returns whether the caption was acted on. While an apply is pending both captions are refused,
// so a call from code cannot send a second request past the disabled buttons.
bool FilterDialog::press(const QString &caption)
{
    if (m_done || m_applyPending)
        return false;
    if (caption == QLatin1String("RESET")) {
        doReset();
        return true;
    }
    if (caption == QLatin1String("APPLY FILTER")) {
        doApply();
        return true;
    }
    return false;
}

// Clears the ticks of all groups, also of values the search was hiding. OnChanged runs before
// OnReset, so the caller already holds the cleared catalogue when it reacts.
void FilterDialog::doReset()
{
    m_search->blockSignals(true);
    m_search->clear();
    m_search->blockSignals(false);
    for (FilterList &g : m_groups) {
        g.selectedCount = 0;
        for (Detail &d : g.details)
            d.isSelected = false;
    }
    applySearch(QString());
    refreshValueMarks();
    changed();
    // The caller's OnReset may delete the dialog, so the pointer is checked before m_options is
    // read again.
    QPointer<FilterDialog> self(this);
    if (m_onReset)
        m_onReset(this);
    if (self && m_options.reset == ResetMode::Close)
        finish();
}

void FilterDialog::doApply()
{
    const QList<FilterList> applied = appliedFilters(m_groups);
    if (m_options.apply == ApplyMode::CloseAtOnce) {
        // The applied list was copied out first, and closing defers the deletion to the event
        // loop, so m_onApply can still be called here. It gets an empty `close` because nothing is
        // left to close.
        finish();
        if (m_onApply)
            m_onApply(applied, [] {});
        return;
    }
    // Until the caller's request has ended, the buttons cannot send a second one.
    m_applyPending = true;
    m_reset->setEnabled(false);
    m_apply->setEnabled(false);
    QPointer<FilterDialog> self(this);
    // The caller may keep this beyond the dialog's life: the guarded pointer makes a late call do
    // nothing, and m_done stops a second one.
    const std::function<void()> close = [self] {
        if (self)
            self->finish();
    };
    if (m_onApply)
        m_onApply(applied, close);
    else
        close();
}

void FilterDialog::changed()
{
    if (m_onChanged)
        m_onChanged(m_groups, m_group);
}

void FilterDialog::finish()
{
    if (m_done)
        return;
    // Set before done(), so a handler of finished() that calls back into the dialog finds it
    // closed. The result is Rejected even after an apply, so it cannot tell how the dialog ended.
    m_done = true;
    QDialog::done(QDialog::Rejected); // hides, emits finished() and deletes (WA_DeleteOnClose)
}

// Without closeOnOutsideTap this does nothing, which keeps QDialog's own ways of rejecting from
// closing the dialog.
void FilterDialog::reject()
{
    if (m_options.closeOnOutsideTap)
        finish();
}

// Sizes the card as a fraction of the parent, with a floor of 420 by 320. At 0.6 a 1600 by 1000
// parent gives 960 by 600, while 600 by 400 would give 360 by 240 and gets the floor.
void FilterDialog::placeCard()
{
    const QSize area = parentWidget() ? parentWidget()->size() : size();
    const QSizeF f = m_options.windowFraction.isValid() ? m_options.windowFraction : QSizeF(0.6, 0.6);
    m_card->setFixedSize(qMax(420, qRound(area.width() * f.width())), qMax(320, qRound(area.height() * f.height())));
}

void FilterDialog::escapePressed()
{
    if (m_options.closeOnOutsideTap || m_options.closeOnEscape)
        finish();
}

void FilterDialog::outsideTapped()
{
    if (m_options.closeOnOutsideTap)
        finish();
}

void FilterDialog::windowChanged() { placeCard(); }

} // namespace orvane::ui
