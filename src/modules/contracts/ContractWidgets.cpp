/*
 * Builds the shared widgets of the contract pages: a stack that swaps between loading, failure and
 * content, label and value rows, a totals bar, a card button and two dialogs. The stack is driven
 * from outside, as its owner calls the show methods when an answer arrives and listens for the
 * retry signal to ask again. A second kind of loading page wraps the lower part of an existing
 * layout and follows a paged list's state by itself. The remaining functions set up widgets or
 * dialogs from their arguments and hand results back through callbacks, pointers or return values.
 */
#include "ContractWidgets.h"

#include "core/Settings.h"
#include "ui/BusyAnimation.h"
#include "ui/ChoiceDialog.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/PagedListView.h"
#include "ui/TapFrame.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::contracts {

// Adds the pages in a fixed order: loading, failure, content. The loading page must stay first,
// because showLoading picks it by index 0 while the other two are picked by pointer. The content
// widget is reparented, so the stack owns it from here on.
LoadStack::LoadStack(QWidget *content, QWidget *parent, Indicator indicator) : QStackedWidget(parent), m_content(content)
{
    auto *loading = new QWidget(this);
    auto *ll = new QVBoxLayout(loading);
    ll->addStretch();
    if (indicator == Indicator::Spinner)
        ll->addWidget(new ui::RingSpinner(Qt::black, loading, 40, 4), 0, Qt::AlignCenter);
    else
        ll->addWidget(new ui::BusyAnimation(false, loading), 0, Qt::AlignCenter);
    ll->addStretch();
    addWidget(loading);
    // The panel hands back its button through m_retry, so this call has to come before the connect
    // that uses the pointer.
    m_failed = ui::loadFailurePanel(QStringLiteral("Could not load this page."), this, &m_retry);
    addWidget(m_failed);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        // The loading page comes up before the signal goes out. A listener that answers at once
        // with showContent or showFailed would otherwise have its page replaced by the loading
        // page.
        showLoading();
        Q_EMIT retry();
    });
    content->setParent(this);
    addWidget(content);
    setCurrentIndex(0);
}

void LoadStack::showLoading()
{
    // The state changes before the page does, so a slot reacting to the stack's currentChanged
    // signal already finds the new state; the other two show methods keep the same order.
    m_state = State::Loading;
    setCurrentIndex(0);
}

void LoadStack::showContent()
{
    m_state = State::Content;
    setCurrentWidget(m_content);
}

void LoadStack::showFailed(const QString &why)
{
    m_state = State::Failed;
    // The reason is written while the panel may still be hidden, so a message from an earlier
    // failure does not show first.
    ui::setLoadFailureDetail(m_failed, why);
    setCurrentWidget(m_failed);
}

// Moves the items of layout from index first onward into a body page and puts a stack in their
// place, with the loading page in front. Items before first stay visible throughout. Call it
// before the list gives its first answer, since only a later stateChanged signal uncovers the
// body. The returned layout is the body's, so widgets added to it later are hidden while loading
// too.
QVBoxLayout *runningFigureUntilAnswered(QVBoxLayout *layout, int first, ui::PagedListBase *list, QWidget *page)
{
    auto *stack = new QStackedWidget(page);
    auto *loading = new QWidget(stack);
    loading->setObjectName(QStringLiteral("runningFigurePage"));
    auto *ll = new QVBoxLayout(loading);
    ll->addStretch();
    ll->addWidget(new ui::BusyAnimation(false, loading), 0, Qt::AlignCenter);
    ll->addStretch();
    auto *body = new QWidget(stack);
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(layout->spacing());
    // Taking an item shifts the rest down, so the index stays at first: with 5 items and first 2,
    // three are moved and the loop stops at a count of 2. The stretch is read beforehand, as it
    // can't be looked up once the item is out of the layout.
    while (layout->count() > first) {
        const int stretch = layout->stretch(first);
        QLayoutItem *item = layout->takeAt(first);
        if (QWidget *w = item->widget()) {
            bl->addWidget(w, stretch);
            // addWidget makes a new item for the widget, so the old wrapper is left without an
            // owner and is deleted here; the widget itself lives on.
            delete item;
        } else if (QLayout *l = item->layout()) {
            // addLayout accepts only a layout without a parent. A nested layout is its own item,
            // so it must not be deleted as the widget's wrapper is.
            l->setParent(nullptr);
            bl->addLayout(l, stretch);
        } else {
            // A spacer is handed over as it is, and the new layout then owns it.
            bl->addItem(item);
        }
    }
    // QStackedWidget shows the first page added, so the loading page must go in before the body.
    stack->addWidget(loading);
    stack->addWidget(body);
    layout->addWidget(stack, 1);
    // The stack is the connection's context: when it is destroyed the connection goes too, and the
    // captured pointers are no longer used.
    QObject::connect(list, &ui::PagedListBase::stateChanged, stack, [stack, body](ui::PagedListBase::State state) {
        if (state != ui::PagedListBase::State::Loading)
            stack->setCurrentWidget(body); // once answered, the body stays
    });
    return bl;
}

QWidget *dashRow(const QString &label, const QString &value, QWidget *parent, ui::AppText **valueText,
                 QWidget *trailing, int labelWidth)
{
    auto *row = new QWidget(parent);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 2, 0, 2);
    l->setSpacing(8);
    auto *name = new ui::AppText(label, 14, row);
    name->setFixedWidth(labelWidth);
    l->addWidget(name);
    l->addWidget(new ui::AppText(QStringLiteral("-"), 14, row));
    auto *v = new ui::AppText(value, 14, row);
    v->setMinimumWidth(60);
    l->addWidget(v, 1);
    // The trailing widget is optional; when given, the row becomes its parent and deletes it along
    // with itself.
    if (trailing) {
        trailing->setParent(row);
        l->addWidget(trailing, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Lets the caller change the value later. The row owns the text, so the pointer is good only
    // as long as the row exists.
    if (valueText)
        *valueText = v;
    return row;
}

QWidget *totalsBar(const QList<TotalCell> &cells, const QString &footer, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("totalsBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(bar, ui::CardFrame::look(QStringLiteral("totalsBar"), ui::CardFrame::Shape()
                                                                      .corners(0)
                                                                      .filled(ui::Role::LedgerTotalsFill)
                                                                      .outlined(ui::Role::LedgerTotalsRule)
                                                                      .edge(QStringLiteral("top"))));
    auto *v = new QVBoxLayout(bar);
    v->setContentsMargins(12, 8, 12, 8);
    v->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    for (const TotalCell &c : cells) {
        QWidget *cell = nullptr;
        // Only a cell with a callback becomes a tap frame with a hand cursor; the others are plain
        // widgets that don't react.
        if (c.onTap) {
            auto *tap = new ui::TapFrame(bar);
            tap->setOnTap(c.onTap);
            tap->setCursor(Qt::PointingHandCursor);
            cell = tap;
        } else {
            cell = new QWidget(bar);
        }
        cell->setObjectName(QStringLiteral("totalCell"));
        // Every cell has the same object name, so the label property is what tells one from
        // another.
        cell->setProperty("label", c.label);
        auto *cl = new QVBoxLayout(cell);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(2);
        ui::AppText::Style ls;
        ls.fontSize = 13;
        ls.color = ui::Theme::color(ui::Role::LedgerCaption);
        ls.align = Qt::AlignCenter;
        cl->addWidget(new ui::AppText(c.label, ls, cell));
        ui::AppText::Style vs;
        vs.fontSize = 14;
        vs.weight = 700;
        vs.color = c.colour;
        vs.align = Qt::AlignCenter;
        auto *value = new ui::AppText(c.value, vs, cell);
        value->setObjectName(QStringLiteral("totalValue"));
        cl->addWidget(value);
        // Equal stretch shares the width evenly among the cells, whatever the length of their
        // figures.
        row->addWidget(cell, 1);
    }
    v->addLayout(row);
    // Tests for null, not empty: a default QString() leaves the footer out, while an empty but
    // non-null text still adds its line.
    if (!footer.isNull()) {
        ui::AppText::Style fs;
        fs.fontSize = 14;
        fs.weight = 600;
        fs.align = Qt::AlignCenter;
        auto *f = new ui::AppText(footer, fs, bar);
        f->setObjectName(QStringLiteral("costToComplete"));
        v->addWidget(f);
    }
    return bar;
}

ui::DocumentTilesDialog *showFilesDialog(QWidget *context, const QString &title, const QString &folder,
                                         const QStringList &names, const QString &closeCaption,
                                         const QString &emptyText)
{
    QList<ui::DocumentTile> tiles;
    // Each name serves twice, as the tile's caption and, joined with the folder by the settings,
    // as the address of the file.
    for (const QString &name : names)
        tiles.append({name, Settings::instance().mediaUrl(folder, name)});
    ui::DocumentTilesOptions o;
    o.title = title;
    o.closeCaption = closeCaption;
    o.closeOnOutsideTap = false;
    o.capitaliseCaptions = true;
    o.emptyText = emptyText;
    o.contentSize = {520, 320};
    return ui::DocumentTilesDialog::show(context, tiles, o);
}

QPushButton *cardButton(const QString &text, QWidget *parent)
{
    auto *b = new ui::PrimaryButton(text, parent, {},
                                    ui::ButtonShape()
                                        .tall(28)
                                        .plainWidth()
                                        .corners(4)
                                        .pad(0, 10)
                                        .caption(12, ui::Theme::Weight::SemiBold)
                                        .pressed(ui::Role::PrimaryPressed));
    // A minimum, not a fixed width: short captions give buttons of 110, and longer ones can still
    // grow.
    b->setMinimumWidth(110);
    return b;
}

void pickFrom(QWidget *context, const QString &title, const QStringList &names, int chosen, bool search,
              const QString &searchText, std::function<void(int line)> onChoose, const QStringList &buttons,
              std::function<void(const QString &caption)> onButton, std::function<void(const QString &text)> onSearch,
              bool closeOnChoose)
{
    ui::ChoiceDialog::Options o;
    o.title = title;
    QList<bool> marks;
    // Builds one mark per name. A chosen value outside the list, such as -1, matches no index and
    // leaves every line unmarked.
    for (int i = 0; i < names.size(); ++i)
        marks.append(i == chosen);
    o.lines = ui::ChoiceDialog::linesOf(names, marks);
    o.mark = ui::ChoiceMark::CheckCircle;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.buttons = buttons;
    o.closeOnOutsideTap = false;
    o.contentSize = QSize(420, 300);
    if (search) {
        o.search.shown = true;
        o.search.label = QStringLiteral("Search by Name");
        o.search.hint = QStringLiteral("Search by Name");
        o.search.text = searchText;
    }
    // onChoose is called without a check, so it must be set. onSearch may be empty: it is wrapped
    // only when set, because a wrapper around an empty function would look usable and throw when
    // called.
    ui::ChoiceDialog::open(
        context, o,
        [onChoose, closeOnChoose](ui::ChoiceDialog *dialog, int line) {
            // The choice is reported before the dialog finishes, so the callback runs while it is
            // still open. With closeOnChoose false it stays open for further choices.
            onChoose(line);
            if (closeOnChoose)
                dialog->finish();
            return true;
        },
        std::move(onButton),
        onSearch ? ui::ChoiceDialog::OnSearch([onSearch](const QString &text, const QList<int> &) { onSearch(text); })
                 : ui::ChoiceDialog::OnSearch());
}

} // namespace orvane::contracts
