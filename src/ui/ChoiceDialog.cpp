/*
 * Shows a titled card with a list of lines to tap or mark, an optional search field above them and
 * buttons below. The lines live in m_options.lines, and m_shown holds the positions of those on
 * view; the model, the delegate and the tap handlers go from a row through m_shown to its line.
 * Search text passes through applySearch() and matching() into m_shown, and refreshList() must
 * follow each such change so that the view and the empty-list button agree with it. Mouse,
 * keyboard and assistive taps meet in tapLine() by queued calls, buttons in press(). Once m_done
 * is set, by finish() or dropCallbacks(), taps, presses and searches have no effect.
 */
#include "ui/ChoiceDialog.h"
#include "ui/Look.h"

#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QAbstractListModel>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {
// The delegate reads these two roles and ChoiceLineModel::data() answers them, so both sides must
// keep to the same numbers. They start above Qt::UserRole to stay clear of Qt's own roles.
constexpr int kSubtitleRole = Qt::UserRole + 1;
constexpr int kMarkedRole = Qt::UserRole + 2;
constexpr int kChoiceRowPadding = 10;
constexpr int kChoiceSideMargin = 16;
constexpr int kChoiceMarkSize = 22;

// The size is in pixels, not points, because the row heights and offsets built on these fonts are
// pixel sums too. sizeHint() and paint() must ask for the same sizes and weights, or the text
// would not fit the row it was measured for.
QFont choiceFont(int px, int weight)
{
    QFont f(appFontFamily());
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    return f;
}

// Paints one line: the text (elided), the optional second line, the mark at
// the right and the rule under the row.
class ChoiceLineDelegate : public QStyledItemDelegate {
public:
    // Keeps a pointer to the dialog's options and reads them at each paint, so a changed option
    // shows at the next repaint without telling the delegate. The delegate does not own them; they
    // must live as long as the view does.
    ChoiceLineDelegate(const ChoiceDialog::Options *options, QObject *parent)
        : QStyledItemDelegate(parent), m_options(options)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QFontMetrics fm(choiceFont(m_options->lineFontSize, 500));
        int h = kChoiceRowPadding * 2 + fm.height() + 1;
        if (!index.data(kSubtitleRole).toString().isEmpty())
            h += 3 + QFontMetrics(choiceFont(13, 400)).height();
        return {option.rect.width(), qMax(h, kChoiceMarkSize + kChoiceRowPadding * 2 + 1)};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        const QRect r = option.rect;
        // The row under the mouse, and the keyboard's current row while the list has the focus.
        if ((option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) && index.flags() & Qt::ItemIsEnabled)
            p->fillRect(r.adjusted(0, 0, 0, -1), Theme::color(Role::SoftTint));
        // The bar at the left edge sets the keyboard's row apart from one that merely lies under
        // the mouse, as both get the same tint. It stops a pixel short of the bottom to leave the
        // rule uncovered.
        if (option.state & QStyle::State_HasFocus)
            p->fillRect(QRect(r.left(), r.top(), 3, r.height() - 1), Qt::black);
        const bool enabled = index.flags() & Qt::ItemIsEnabled;
        // QRect::right() is the last pixel inside, hence the + 1. In a row from 0 that is 300
        // wide, right() is 299 and the mark starts at 299 - 16 - 22 + 1 = 262, covering 262 to 283
        // and leaving the 16 px margin.
        const QRect markRect(r.right() - kChoiceSideMargin - kChoiceMarkSize + 1,
                             r.top() + (r.height() - kChoiceMarkSize) / 2, kChoiceMarkSize, kChoiceMarkSize);
        const bool hasMark = m_options->mark != ChoiceMark::None;
        const int textRight = hasMark ? markRect.left() - 12 : r.right() - kChoiceSideMargin;
        // In the same 300 px row the text ends at 262 - 12 = 250 beside a mark and is 234 px wide.
        // In a very narrow row the difference would turn negative, so it is held at 0 and the text
        // elides away.
        const int textWidth = qMax(0, textRight - (r.left() + kChoiceSideMargin));

        const QFont main = choiceFont(m_options->lineFontSize, 500);
        const QFontMetrics fm(main);
        const QString subtitle = index.data(kSubtitleRole).toString();
        const QFontMetrics sfm(choiceFont(13, 400));
        // The block is one or both text lines with the 3 px gap, the same sum as in sizeHint(). It
        // is centred in the height without the rule: a 43 px row with a 20 px block starts its
        // text (43 - 1 - 20) / 2 = 11 px down.
        const int block = fm.height() + (subtitle.isEmpty() ? 0 : 3 + sfm.height());
        int y = r.top() + (r.height() - 1 - block) / 2;
        p->setFont(main);
        p->setPen(enabled ? QColor(Qt::black) : choiceGrey());
        p->drawText(QRect(r.left() + kChoiceSideMargin, y, textWidth, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
        if (!subtitle.isEmpty()) {
            y += fm.height() + 3;
            p->setFont(choiceFont(13, 400));
            p->setPen(m_options->subtitleColor);
            p->drawText(QRect(r.left() + kChoiceSideMargin, y, textWidth, sfm.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, sfm.elidedText(subtitle, Qt::ElideRight, textWidth));
        }
        if (hasMark)
            drawChoiceMark(*p, markRect, m_options->mark, index.data(kMarkedRole).toBool(), m_options->emptyMarkColor);
        p->fillRect(QRect(r.left() + kChoiceSideMargin, r.bottom(), r.width() - 2 * kChoiceSideMargin, 1),
                    Theme::color(Role::Divider));
        p->restore();
    }

private:
    const ChoiceDialog::Options *m_options;
};

// The list of lines as the keyboard uses it: Up and Down move the current
// row (Up from the first row goes back to the search field), Enter or Space
// taps it. Mouse and keys never select; a selection made from outside (an
// assistive technology's "Toggle" on a row) is taken as a tap on that row and
// undone at once.
class ChoiceListView : public QListView {
public:
    ChoiceListView(std::function<void(int row)> tap, QWidget *parent) : QListView(parent), m_tap(std::move(tap)) {}
    QWidget *above = nullptr; // where Up from the first row goes

    // Must be called after setModel(), which gives the view a new selection model; a connection
    // made earlier would be to the old one.
    void watchSelection()
    {
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this](const QItemSelection &selected, const QItemSelection &deselected) {
                    if (m_clearing)
                        return;
                    // A toggle may select a row or take its selection away; whichever list has
                    // entries names the row that was meant.
                    const QModelIndexList rows = selected.isEmpty() ? deselected.indexes() : selected.indexes();
                    // clearSelection() emits selectionChanged again from inside this handler. The
                    // flag makes that inner call return at once, otherwise one toggle would count
                    // as two taps.
                    m_clearing = true;
                    selectionModel()->clearSelection();
                    m_clearing = false;
                    if (!rows.isEmpty())
                        m_tap(rows.first().row());
                });
    }

protected:
    // With NoUpdate for each event, clicks and arrow keys move the current row but leave the
    // selection empty. What reaches the watchSelection() handler is therefore a selection made by
    // other means.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &, const QEvent *) const override
    {
        return QItemSelectionModel::NoUpdate;
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // The keypad modifier is masked out so that Enter and the arrows on the number pad count
        // as plain keys.
        const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool tapKey = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
        if (tapKey && plain) {
            e->accept();
            // A held key repeats; the repeats are accepted but not tapped, so holding Space does
            // not flip a mark back and forth.
            if (!e->isAutoRepeat() && currentIndex().isValid())
                m_tap(currentIndex().row());
            return;
        }
        // Without a search field `above` is null and Up on the first row goes to QListView like
        // other keys. No current row is treated like the first row.
        if (e->key() == Qt::Key_Up && plain && above && above->isVisible() &&
            (!currentIndex().isValid() || currentIndex().row() == 0)) {
            e->accept();
            above->setFocus(Qt::OtherFocusReason);
            return;
        }
        QListView::keyPressEvent(e);
    }

private:
    std::function<void(int row)> m_tap;
    bool m_clearing = false;
};

// The full-width black strip along the card's foot: square, no padding of its own.
ButtonShape choiceBarShape() { return ButtonShape().corners(0).pad(-1, -1).hover(Role::Tooltip); }

// Makes a button for either foot layout: a bar 48 px high that stretches over the card's width, or
// a rounded button of at least 120 by 38 px. The caller connects it and adds it to a layout.
QPushButton *choiceBlackButton(const QString &caption, bool bar, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QStringLiteral("choiceButton"));
    b->setCursor(Qt::PointingHandCursor);
    // A push button in a QDialog is an auto-default button unless told otherwise, and Enter
    // pressed elsewhere in the dialog could then press it. Here Enter belongs to the list and the
    // search field.
    b->setAutoDefault(false);
    b->setFont(choiceFont(bar ? 16 : 14, 700));
    if (bar) {
        b->setFixedHeight(48);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setLook(b, PrimaryButton::look(choiceBarShape()));
    } else {
        b->setMinimumWidth(120);
        b->setMinimumHeight(38);
        setLook(b, PrimaryButton::look(ButtonShape().corners(6).pad(7, 16).hover(Role::Tooltip)));
    }
    return b;
}
} // namespace

// The shown lines of the dialog, as rows of a list view.
class ChoiceLineModel : public QAbstractListModel {
public:
    // Both lists belong to the dialog and are read through these pointers at each request. The
    // dialog assigns new contents to the same two members, so the pointers stay good, but it has
    // to call reset() or marksChanged() for the view to notice.
    ChoiceLineModel(const QList<ChoiceDialog::Line> *lines, const QList<int> *shown, QObject *parent)
        : QAbstractListModel(parent), m_lines(lines), m_shown(shown)
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_shown->size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const ChoiceDialog::Line *l = line(index);
        if (!l)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return l->text;
        case Qt::ToolTipRole:
            return plainToolTip(l->subtitle.isEmpty() ? l->text : l->text + QLatin1Char('\n') + l->subtitle);
        case Qt::AccessibleTextRole:
            return l->text;
        case kSubtitleRole:
            return l->subtitle;
        case kMarkedRole:
            return l->marked;
        default:
            return {};
        }
    }
    // A disabled line gets no flags at all, which greys it in the delegate and keeps the keyboard
    // from stopping on it. Selectable is needed although the view does not select by itself: an
    // assistive toggle arrives as a selection.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const ChoiceDialog::Line *l = line(index);
        return l && l->enabled ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    // For a change in which lines are shown. A reset drops the view's current row, which is why
    // refreshList() notes it beforehand.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    // For changed marks with the same rows: the view repaints and keeps its current row and scroll
    // position. An empty list has no first and last index to report, so nothing is sent.
    void marksChanged()
    {
        if (!m_shown->isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_shown->size()) - 1));
    }

private:
    const ChoiceDialog::Line *line(const QModelIndex &index) const
    {
        if (!index.isValid() || index.row() >= m_shown->size())
            return nullptr;
        const int i = m_shown->at(index.row());
        return i >= 0 && i < m_lines->size() ? &m_lines->at(i) : nullptr;
    }
    const QList<ChoiceDialog::Line> *m_lines;
    const QList<int> *m_shown;
};

// A mark list shorter than the texts leaves the remaining lines unmarked; surplus marks are
// ignored.
QList<ChoiceDialog::Line> ChoiceDialog::linesOf(const QStringList &texts, const QList<bool> &marks)
{
    QList<Line> out;
    out.reserve(texts.size());
    for (int i = 0; i < texts.size(); ++i)
        out.append(Line(texts.at(i), marks.value(i, false)));
    return out;
}

// Returns at once with the dialog on screen; the answers come through the callbacks. The dialog
// deletes itself when it closes, so the returned pointer must not be used after that.
ChoiceDialog *ChoiceDialog::open(QWidget *context, const Options &options, OnLine onLine, OnButton onButton,
                                 OnSearch onSearch)
{
    auto *d = new ChoiceDialog(context, options, std::move(onLine), std::move(onButton),
                               std::move(onSearch));
    // Named with its class because the static open() here hides the one inherited from QDialog.
    d->QDialog::open();
    return d;
}

ChoiceDialog::ChoiceDialog(QWidget *context, const Options &options, OnLine onLine, OnButton onButton,
                           OnSearch onSearch)
    : OverlayDialog(context), m_options(options), m_onLine(std::move(onLine)), m_onButton(std::move(onButton)),
      m_onSearch(std::move(onSearch))
{
    setObjectName(QStringLiteral("ChoiceDialog"));

    // What the last search left, as far as those lines still exist.
    if (m_options.search.shownLines) {
        // Keeps the given order and drops duplicates and positions out of range: {4, 1, 4, 9} with
        // five lines becomes {4, 1}. An existing but empty list means that nothing was found and
        // shows no lines, whereas no list at all shows every line.
        for (int i : std::as_const(*m_options.search.shownLines))
            if (i >= 0 && i < m_options.lines.size() && !m_shown.contains(i))
                m_shown.append(i);
    } else {
        for (int i = 0; i < m_options.lines.size(); ++i)
            m_shown.append(i);
    }

    auto *outer = new QVBoxLayout(this);
    m_card = new QWidget(this);
    setCard(m_card);
    m_card->setObjectName(QStringLiteral("choiceCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    setLook(m_card, {CardFrame::look(QStringLiteral("choiceCard"), CardShape().noBorderRule()),
                     CardFrame::look(QStringLiteral("choiceTitle"),
                                     CardShape().filled(Role::Primary).noBorderRule().cornersEach(10, 10, 0, 0))});
    auto *v = new QVBoxLayout(m_card);
    // Bars end flush with the card's foot, so the bottom margin goes; the smaller buttons keep 16
    // px below them.
    v->setContentsMargins(0, 0, 0, m_options.fullWidthButtons ? 0 : 16);
    v->setSpacing(10);

    auto *titleBar = new QWidget(m_card);
    titleBar->setObjectName(QStringLiteral("choiceTitle"));
    titleBar->setAttribute(Qt::WA_StyledBackground);
    auto *tl = new QHBoxLayout(titleBar);
    tl->setContentsMargins(16, 12, 16, 12);
    m_title = plainLabel(m_options.title, titleBar);
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(choiceFont(16, 700));
    setLook(m_title, Look().ink(Role::OnPrimary).clear());
    // Under its other object name the bar no longer answers to the choiceTitle look set on the
    // card, so it loses the coloured band, and the title takes the ordinary ink in place of the
    // one meant for that band.
    if (!m_options.titleBand) {
        titleBar->setObjectName(QStringLiteral("choicePlainTitle"));
        setLook(m_title, Look().ink(Role::Ink).clear());
    }
    tl->addWidget(m_title);
    v->addWidget(titleBar);

    auto *content = new QWidget(m_card);
    content->setObjectName(QStringLiteral("choiceContent"));
    auto *cl = new QVBoxLayout(content);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(8);
    if (m_options.search.shown) {
        auto *field = new FloatTextInputField(m_options.search.label, m_options.search.hint, content);
        field->setObjectName(QStringLiteral("choiceSearch"));
        field->setMinimumHeight(0);
        field->setFixedHeight(m_options.search.height);
        field->setAccessibleName(m_options.search.label.isEmpty() ? m_options.search.hint : m_options.search.label);
        field->addAction(icon(QStringLiteral("search"), Theme::color(Role::SecondaryInk)), QLineEdit::LeadingPosition);
        // Set before textChanged is connected: the text restored from an earlier search must
        // neither run applySearch(), which would replace the restored m_shown, nor report a search
        // nobody made.
        field->setText(m_options.search.text);
        m_search = field;
        if (m_options.search.clearButton) {
            QAction *clear = field->addAction(icon(QStringLiteral("close"), Theme::color(Role::SecondaryInk)),
                                              QLineEdit::TrailingPosition);
            clear->setObjectName(QStringLiteral("choiceSearchClear"));
            clear->setToolTip(QStringLiteral("Clear"));
            // The starting text was set before the connection below exists, so the button's first
            // state has to be set by hand.
            clear->setVisible(!field->text().isEmpty());
            connect(clear, &QAction::triggered, field, &QLineEdit::clear);
            connect(field, &QLineEdit::textChanged, clear, [clear](const QString &t) { clear->setVisible(!t.isEmpty()); });
        }
        connect(field, &QLineEdit::textChanged, this, &ChoiceDialog::applySearch);
        // Lets eventFilter() see Down and Enter before the field does.
        field->installEventFilter(this);
        auto *sl = new QHBoxLayout;
        sl->setContentsMargins(kChoiceSideMargin, 0, kChoiceSideMargin, 0);
        sl->addWidget(field);
        cl->addLayout(sl);
    }

    // The model is given the addresses of the dialog's own members, so m_options.lines and m_shown
    // may be reassigned but not moved elsewhere.
    m_model = new ChoiceLineModel(&m_options.lines, &m_shown, this);
    auto *view = new ChoiceListView(
        [this](int row) {
            // Handled after the key has been delivered: the tap may close the dialog.
            const int line = m_shown.value(row, -1);
            // The row is turned into a line before queueing, because a search in between could put
            // another line at that row. A row out of range becomes -1, which tapLine() refuses.
            // With the dialog as context, the call is dropped if the dialog is deleted first.
            QMetaObject::invokeMethod(this, [this, line] { tapLine(line); }, Qt::QueuedConnection);
        },
        content);
    view->above = m_search;
    m_view = view;
    m_view->setObjectName(QStringLiteral("choiceList"));
    m_view->setAccessibleName(m_options.title);
    m_view->setFrameShape(QFrame::NoFrame);
    // Single: what an assistive technology's "Toggle" on a row needs; the
    // view itself never selects (ChoiceListView).
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab reaches the rows; a click on one leaves the focus where it was.
    m_view->setFocusPolicy(Qt::TabFocus);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setMouseTracking(true);
    m_view->viewport()->setCursor(Qt::PointingHandCursor);
    setLook(m_view, Look(QStringLiteral("QListView")).fill(Role::Surface).noBorder());
    m_view->setItemDelegate(new ChoiceLineDelegate(&m_options, m_view));
    m_view->setModel(m_model);
    view->watchSelection();
    connect(m_view, &QListView::clicked, this, [this](const QModelIndex &index) {
        // Handled after the click has been delivered: the tap may close the dialog.
        const int line = m_shown.value(index.row(), -1);
        QMetaObject::invokeMethod(this, [this, line] { tapLine(line); }, Qt::QueuedConnection);
    });
    cl->addWidget(m_view, 1);

    if (!m_options.emptyAction.isEmpty()) {
        m_emptyAction = new QPushButton(m_options.emptyAction, content);
        m_emptyAction->setObjectName(QStringLiteral("choiceEmptyAction"));
        m_emptyAction->setCursor(Qt::PointingHandCursor);
        m_emptyAction->setAutoDefault(false);
        m_emptyAction->setFont(choiceFont(14, 700));
        setLook(m_emptyAction, OutlinedButton::look(ButtonShape().corners(6).pad(8, 18).inked(Role::Ink)
                                                        .outlined(Role::Primary).hover(Role::OutlineHover),
                                                    Role::Surface));
        // The handler keeps its own copy of the caption, and press() later compares it with
        // m_options.emptyAction.
        const QString caption = m_options.emptyAction;
        connect(m_emptyAction, &QPushButton::clicked, this, [this, caption] { press(caption); });
        // The button stands in the list's place, in a box of its own: while the
        // list shows, the box is hidden and the list has the whole area.
        m_emptyBox = new QWidget(content);
        m_emptyBox->setObjectName(QStringLiteral("choiceEmptyBox"));
        auto *box = new QVBoxLayout(m_emptyBox);
        box->setContentsMargins(kChoiceSideMargin, 8, kChoiceSideMargin, 0);
        auto *el = new QHBoxLayout;
        el->addStretch(1);
        el->addWidget(m_emptyAction);
        el->addStretch(1);
        box->addLayout(el);
        box->addStretch(1);
        cl->addWidget(m_emptyBox, 1);
    }
    // Two ways of sizing, and placeCard() makes the same choice: with a window fraction the card
    // gets a fixed size and the content stretches inside it; otherwise the content is fixed and
    // the card wraps around it.
    if (m_options.windowFraction.isValid() && !m_options.windowFraction.isEmpty()) {
        content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        v->addWidget(content, 1);
    } else {
        content->setFixedSize(m_options.contentSize);
        v->addWidget(content, 1, Qt::AlignHCenter); // centred when the buttons are wider
    }
    m_content = content;

    if (m_options.fullWidthButtons) {
        for (const QString &caption : std::as_const(m_options.buttons)) {
            auto *b = choiceBlackButton(caption, true, m_card);
            connect(b, &QPushButton::clicked, this, [this, caption] { press(caption); });
            m_buttons.append(b);
            v->addWidget(b);
        }
        // The last bar lies on the card's foot, so its lower corners are rounded by 10 like the
        // title's upper ones; square corners would stick out of the card.
        if (!m_buttons.isEmpty())
            setLook(m_buttons.last(), PrimaryButton::look(choiceBarShape().cornersEach(0, 0, 10, 10)));
    } else {
        auto *buttons = new QHBoxLayout;
        buttons->setContentsMargins(16, 0, 16, 0);
        buttons->setSpacing(12);
        buttons->addStretch(1);
        for (const QString &caption : std::as_const(m_options.buttons)) {
            auto *b = choiceBlackButton(caption, false, m_card);
            if (m_options.buttonWidth > 0)
                b->setFixedWidth(m_options.buttonWidth);
            connect(b, &QPushButton::clicked, this, [this, caption] { press(caption); });
            m_buttons.append(b);
            buttons->addWidget(b);
        }
        buttons->addStretch(1);
        v->addLayout(buttons);
    }
    // The card keeps its own size in the middle of the dimmed window.
    outer->addWidget(m_card, 0, Qt::AlignCenter);
    // Comes last because placeCard() measures the finished layout, including the search field and
    // the buttons, and refreshList() decides whether the list or the empty-list button shows
    // first.
    placeCard();
    refreshList();
}

void ChoiceDialog::setTitle(const QString &title)
{
    m_options.title = title;
    m_title->setText(title);
}

// Returns every line, also those a search has hidden, so the positions match those of marks() and
// the line number given to the callbacks.
QStringList ChoiceDialog::lines() const
{
    QStringList out;
    out.reserve(m_options.lines.size());
    for (const Line &l : m_options.lines)
        out.append(l.text);
    return out;
}

QList<bool> ChoiceDialog::marks() const
{
    QList<bool> out;
    out.reserve(m_options.lines.size());
    for (const Line &l : m_options.lines)
        out.append(l.marked);
    return out;
}

// Replaces the lines and applies the current search text to them again, without calling the search
// callback. A text still below minChars has no result of its own, so the shown positions are kept
// as far as they exist: {1, 4} with three new lines becomes {1}. They are positions, not texts,
// and may now stand for different lines.
void ChoiceDialog::setLines(const QList<Line> &lines)
{
    m_options.lines = lines;
    const QString text = searchText();
    if (text.isEmpty() || text.size() >= m_options.search.minChars) {
        m_shown = matching(text);
    } else {
        QList<int> kept;
        for (int i : std::as_const(m_shown))
            if (i < lines.size())
                kept.append(i);
        m_shown = kept;
    }
    refreshList();
}

// Sets the mark of each line, hidden ones included; where `marks` is too short the line is
// unmarked. The rule of one mark in single selection is not applied here, so the caller has to
// keep to it.
void ChoiceDialog::setMarks(const QList<bool> &marks)
{
    for (int i = 0; i < m_options.lines.size(); ++i)
        m_options.lines[i].marked = marks.value(i, false);
    m_model->marksChanged();
}

QString ChoiceDialog::searchText() const { return m_search ? m_search->text() : QString(); }

QStringList ChoiceDialog::buttonTexts() const { return m_options.buttons; }

// True when an empty-list button exists and no line is shown. refreshList() uses it to swap list
// and button, press() to accept the caption only while the button is on view.
bool ChoiceDialog::emptyActionShown() const { return m_emptyAction && m_shown.isEmpty(); }

// Gives the matching positions in line order. An empty text matches everything without asking the
// caller's rule. That rule, if set, gets the line and the text as typed; otherwise case is ignored
// and the line's text, not its subtitle, is searched: "AP" in Apple, Pear, Grape gives {0, 2}.
QList<int> ChoiceDialog::matching(const QString &text) const
{
    QList<int> out;
    const QString needle = text.toLower();
    for (int i = 0; i < m_options.lines.size(); ++i) {
        const Line &l = m_options.lines.at(i);
        const bool match = text.isEmpty() ||
                           (m_options.search.matches ? m_options.search.matches(l, text) : l.text.toLower().contains(needle));
        if (match)
            out.append(i);
    }
    return out;
}

// The callback hears of each change, also of a text too short to search with; it then gets the
// unchanged list. With minChars 3, typing "ab" leaves the rows alone, while clearing the field
// brings all of them back.
void ChoiceDialog::applySearch(const QString &text)
{
    if (m_done)
        return;
    // A text shorter than the rule's minimum leaves the list as it is.
    if (text.isEmpty() || text.size() >= m_options.search.minChars) {
        m_shown = matching(text);
        refreshList();
    }
    // Called through a copy: the page may close (and this dialog drop its
    // callbacks) from within the call.
    if (const auto onSearch = m_onSearch)
        onSearch(text, m_shown);
}

bool ChoiceDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress && !m_done) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (k->key() == Qt::Key_Down && plain) {
            enterList();
            return true;
        }
        // Enter with one line left: that line, as a tap on it.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && plain && m_shown.size() == 1 &&
            m_view->isVisible()) {
            // Repeats of a held Enter are swallowed without a tap. The tap is queued so that the
            // key event is finished before a callback can close the dialog.
            if (!k->isAutoRepeat()) {
                const int line = m_shown.first();
                QMetaObject::invokeMethod(this, [this, line] { tapLine(line); }, Qt::QueuedConnection);
            }
            return true;
        }
    }
    return OverlayDialog::eventFilter(watched, event);
}

void ChoiceDialog::keyPressEvent(QKeyEvent *event)
{
    // Up or Down where no field took it (the card holds the keys of a list
    // without a search field): into the list.
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    // While the list has the focus, an arrow it passes on must not come back here, as enterList()
    // would throw the current row back to the marked line.
    if (arrow && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !m_view->hasFocus() &&
        !(m_search && m_search->hasFocus())) {
        event->accept();
        enterList();
        return;
    }
    OverlayDialog::keyPressEvent(event);
}

// This cannot be done in the constructor: enterList() gives up while the list is not visible, and
// it becomes visible with the dialog.
void ChoiceDialog::showEvent(QShowEvent *event)
{
    OverlayDialog::showEvent(event);
    // Without a search field the list is what the keys are for: it starts
    // on the chosen line (else the first that can be chosen), so Enter keeps
    // the choice and the arrows move from it.
    if (!(m_search && m_search->isVisible()) && !m_view->hasFocus())
        enterList(Qt::OtherFocusReason);
}

void ChoiceDialog::enterList(Qt::FocusReason reason)
{
    if (!m_view->isVisible() || m_model->rowCount() == 0)
        return;
    // The chosen line first, else the first one that can be chosen.
    int row = -1;
    for (int r = 0; r < m_shown.size() && row < 0; ++r)
        if (m_options.lines.value(m_shown.at(r)).marked && m_options.lines.value(m_shown.at(r)).enabled)
            row = r;
    for (int r = 0; r < m_shown.size() && row < 0; ++r)
        if (m_options.lines.value(m_shown.at(r)).enabled)
            row = r;
    if (row < 0)
        return;
    // The row is set before the focus, so the view already has its current row when the focus
    // arrives and need not choose one.
    m_view->setCurrentIndex(m_model->index(row));
    m_view->setFocus(reason);
}

void ChoiceDialog::refreshList()
{
    // Read before the reset, which clears it. With the list focused, row 5 of a list cut to three
    // rows becomes row 2, and -1 (no current row) becomes row 0.
    const int current = m_view->currentIndex().row();
    m_model->reset();
    // The keyboard's row stays where it was, as far as the list still reaches.
    if (m_view->hasFocus() && m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(qBound(0, current, m_model->rowCount() - 1)));
    // Without an empty-list button this is false even for an empty list, and the empty view keeps
    // its place.
    const bool action = emptyActionShown();
    m_view->setVisible(!action);
    if (m_emptyBox)
        m_emptyBox->setVisible(action);
}

// Returns false for a tap that is refused: dialog finished, line not shown, out of range or
// disabled. These checks matter because taps arrive queued and the list may have changed since.
// The line callback decides the new mark; without one the mark flips.
bool ChoiceDialog::tapLine(int line)
{
    if (m_done || !m_shown.contains(line) || line >= m_options.lines.size() || !m_options.lines.at(line).enabled)
        return false;
    const auto onLine = m_onLine; // a copy, as for every callback here
    // The callback may close the dialog or call dropCallbacks(), so m_done is looked at again
    // before the lines are touched.
    const bool mark = onLine ? onLine(this, line) : !m_options.lines.at(line).marked;
    if (m_done)
        return true;
    // The callback may have replaced the lines.
    if (line < m_options.lines.size()) {
        m_options.lines[line].marked = mark;
        if (mark && m_options.selection == Selection::Single)
            for (int i = 0; i < m_options.lines.size(); ++i)
                if (i != line)
                    m_options.lines[i].marked = false;
    }
    m_model->marksChanged();
    return true;
}

// Accepts a caption from the buttons, or the empty-list button's while it shows; anything else
// returns false. A button listed in openButtons leaves the dialog open, the others close it.
bool ChoiceDialog::press(const QString &caption)
{
    if (m_done)
        return false;
    const bool isButton = m_options.buttons.contains(caption);
    const bool isAction = emptyActionShown() && caption == m_options.emptyAction;
    if (!isButton && !isAction)
        return false;
    // Copied before finish(), since code reacting to the close may drop the callbacks. The
    // callback then runs with the dialog already hidden and can open another one.
    const auto onButton = m_onButton;
    if (!(isButton && m_options.openButtons.contains(caption)))
        finish();
    if (onButton)
        onButton(caption);
    return true;
}

void ChoiceDialog::finish()
{
    if (m_done)
        return;
    // Set before done(), which emits finished(): anything called from there that comes back to
    // finish(), press() or tapLine() finds the dialog already over.
    m_done = true;
    QDialog::done(QDialog::Rejected); // hides, emits finished() and deletes (WA_DeleteOnClose)
}

// QDialog also sends a window close request here. Without closeOnOutsideTap nothing happens and
// the dialog stays open; buttons still close it, because finish() calls QDialog::done() directly.
void ChoiceDialog::reject()
{
    if (m_options.closeOnOutsideTap)
        finish();
}

void ChoiceDialog::placeCard()
{
    const QSize room = cardRoom();
    const QSizeF f = m_options.windowFraction;
    if (f.isValid() && !f.isEmpty()) {
        const QSize area = parentWidget() ? parentWidget()->size() : size();
        // A fraction of 0.9 by 0.8 in a 1000 by 700 window gives a card of 900 by 560, cut down to
        // the available room if that is smaller.
        m_card->setFixedSize(QSize(qRound(area.width() * f.width()), qRound(area.height() * f.height())).boundedTo(room));
        return;
    }
    // The list area keeps its size where the card fits; on a smaller window
    // or screen it gives up what the card lacks (its rows scroll), so the
    // title and the buttons stay in view.
    const QSize wanted = m_options.contentSize;
    // The content is first set to its full size so that the card's size hint less that size gives
    // what title, buttons and spacing need. Wanted 400 by 360 with a hint of 400 by 480 leaves 120
    // px for these; in a room 400 px high the content then gets 280.
    m_content->setFixedSize(wanted);
    const QSize card = m_card->layout()->sizeHint();
    const QSize chrome = card - wanted;
    const int least = (m_search ? m_search->height() + 8 : 0) + 48; // the search field and a row
    // The lower bound wins when the room is too small even for the least size, and the card is
    // then larger than the room. qMin() keeps the lower bound from exceeding the wanted size, as
    // qBound() requires: a wanted width of 120 lowers the 160 to 120.
    m_content->setFixedSize(qBound(qMin(160, wanted.width()), room.width() - chrome.width(), wanted.width()),
                            qBound(qMin(least, wanted.height()), room.height() - chrome.height(), wanted.height()));
    layout()->activate(); // the dialog's own least size follows at once
}

// Escape closes if either option allows it, so closeOnEscape can permit it where a tap outside
// does not.
void ChoiceDialog::escapePressed()
{
    if (m_options.closeOnOutsideTap || m_options.closeOnEscape)
        finish();
}

void ChoiceDialog::outsideTapped()
{
    if (m_options.closeOnOutsideTap)
        finish();
}

// The room and the window's size have changed, so the card is measured again from the wanted size
// and can grow back as well as shrink.
void ChoiceDialog::windowChanged() { placeCard(); }

// Setting m_done makes taps already queued return without effect. Emptying the callbacks also
// releases what they captured; one that is running now goes on safely from the copy its caller
// holds.
void ChoiceDialog::dropCallbacks()
{
    m_done = true;
    m_onLine = {};
    m_onButton = {};
    m_onSearch = {};
}

} // namespace orvane::ui
