/*
 * Gives tappable widgets, switches and segmented controls an accessible interface: a role, a
 * state, a name worked out from captions and texts, and actions that press them. install()
 * registers the factory and a filter that names plain Qt fields when they show. setChoice(),
 * setRole() and setSegments() first mark a widget with a property or a traits child and then call
 * adopt(), which replaces an interface made earlier. Queries read these marks afresh each time;
 * what an interface keeps is the ids of its segment children, which its destructor releases.
 */
#include "ui/TapAccessible.h"

#include "ui/FocusRing.h"
#include "ui/ToggleSwitch.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextDocumentFragment>
#include <algorithm>
#include <memory>

namespace orvane::ui {

namespace {

// Holds the role as an int. Its mere presence makes speaksFor() accept a widget, and role()
// prefers it to its own guesses.
const char *const kRole = "orvaneAccessibleRole";

// What a widget says beyond its class: a choice, a segmented switch.
class AccessibleTraits : public QObject {
public:
    // As a child of the widget it is deleted with it. The class has no Q_OBJECT, so findChild()
    // can't tell its type from a plain QObject: the name alone identifies it, and no other direct
    // child may carry that name.
    explicit AccessibleTraits(QWidget *owner) : QObject(owner) { setObjectName(QStringLiteral("accessibleTraits")); }
    // Filled by setChoice(), the other three by setSegments(). Whichever was not set stays empty,
    // so readers test a function before they call it.
    std::function<bool()> checked;
    std::function<QStringList()> segments;
    std::function<int()> current;
    std::function<void(int)> choose;
};

AccessibleTraits *traitsOf(const QWidget *w, bool make = false)
{
    if (!w)
        return nullptr;
    auto *t = w->findChild<AccessibleTraits *>(QStringLiteral("accessibleTraits"), Qt::FindDirectChildrenOnly);
    // Plain queries leave the widget untouched; a child is added only when a setter asks with
    // `make`, hence the const_cast.
    if (!t && make)
        t = new AccessibleTraits(const_cast<QWidget *>(w));
    return t;
}

QString plain(const QLabel *label)
{
    const QString text = label->text();
    // Tags are stripped and white space collapsed, so "<b>Order</b>  12" reads "Order 12".
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText().simplified();
    return text.simplified();
}

// A control of its own inside a card (a button, a field): it says its own texts.
bool isControl(const QWidget *w)
{
    // TabFocus is one bit of StrongFocus and WheelFocus too, so the mask catches all three. A
    // focusable label is left out, so that textsOf() still collects its text.
    return (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<const QLabel *>(w);
}

// The kit's controls the factory speaks for: what a tap activates (tiles,
// cards, rows, picker fields, links) and the switch, but never Qt's own
// buttons and fields, which have their own.
bool speaksFor(const QObject *object)
{
    auto *w = qobject_cast<const QWidget *>(object);
    if (!w || w->isWindow())
        return false;
    if (qobject_cast<const ToggleSwitch *>(w))
        return true;
    // The explicit marks are tested before Qt's buttons and fields are turned away, so a button
    // given a role or a choice is still spoken for here.
    if (traitsOf(w) || w->property(kRole).isValid())
        return true;
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w))
        return false;
    return w->property("orvaneTappable").toBool();
}

// One segment of a segmented switch: a page tab, pressed to choose it.
class SegmentAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SegmentAccessible(QWidget *owner, int index) : m_owner(owner), m_index(index) {}

    // A segment turns invalid when its owner is gone or the label list has become too short for
    // its index; Qt may still hold the interface then.
    bool isValid() const override { return m_owner && traitsOf(m_owner) && m_index < labels().size(); }
    // No QObject stands behind a segment, so Qt can't find or drop it through one: child()
    // registers it by hand and ~TapAccessible() deletes it by id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        const QStringList l = labels();
        return m_index < l.size() ? l.at(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        const int n = int(labels().size());
        if (!m_owner || n == 0)
            return {};
        const QRect r = m_owner->rect();
        // The segments are taken as equally wide, with the remainder dropped: 100 pixels for three
        // labels give 33 each, starting at 0, 33 and 66.
        const int w = r.width() / n;
        return QRect(m_owner->mapToGlobal(QPoint(m_index * w, 0)), QSize(w, r.height()));
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        AccessibleTraits *t = traitsOf(m_owner);
        // Without a `current` function no segment is reported as selected.
        s.selected = t && t->current && t->current() == m_index;
        s.checked = s.selected;
        s.invisible = !m_owner || !m_owner->isVisible();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name != pressAction())
            return;
        if (AccessibleTraits *t = traitsOf(m_owner); t && t->choose)
            t->choose(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QStringList labels() const
    {
        AccessibleTraits *t = traitsOf(m_owner);
        return t && t->segments ? t->segments() : QStringList();
    }
    QPointer<QWidget> m_owner;
    int m_index;
};

// The line a picker field shows its chosen value in.
QLineEdit *pickerLine(const QWidget *w)
{
    // The tappable mark is required, so an ordinary read-only field is not mistaken for a picker.
    if (!w->property("orvaneTappable").toBool())
        return nullptr;
    for (QLineEdit *line : w->findChildren<QLineEdit *>())
        if (line->isReadOnly())
            return line;
    return nullptr;
}

// Names Qt's own fields and icon buttons that have none when they first
// show: a field by its caption, else by its hint; a button without a text
// by its tool tip.
class NameOnShow : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each path returns false, so the event goes on to its widget: the filter names things and
        // blocks nothing.
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        // A name that is already there wins. This also makes the work happen once, since the name
        // set below ends the test on the next show; a caption changed later is not followed.
        if (!w->accessibleName().isEmpty() || w->isWindow() || !(w->focusPolicy() & Qt::TabFocus))
            return false;
        QString name;
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // A button with a text gets no name here, as Qt already reads out its text.
            if (button->text().isEmpty())
                name = button->toolTip().isEmpty() ? TapAccessible::captionOf(w) : button->toolTip();
        } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
                   || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSlider *>(w)) {
            // The caption goes before the hint. Spin boxes and sliders have no branch for a hint
            // below and stay unnamed when no caption is found.
            name = TapAccessible::captionOf(w);
            if (name.isEmpty()) {
                if (auto *line = qobject_cast<QLineEdit *>(w))
                    name = line->placeholderText();
                else if (auto *plainText = qobject_cast<QPlainTextEdit *>(w))
                    name = plainText->placeholderText();
                else if (auto *text = qobject_cast<QTextEdit *>(w))
                    name = text->placeholderText();
                else if (auto *combo = qobject_cast<QComboBox *>(w))
                    name = combo->placeholderText();
            }
        }
        name = name.simplified();
        if (!name.isEmpty())
            w->setAccessibleName(name);
        return false;
    }
};

} // namespace

// The role passed here is a mere default for the base class; role() decides anew on each query.
TapAccessible::TapAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Button) {}

TapAccessible::~TapAccessible()
{
    // The segments were registered by id in child(), and deleting their parent interface does not
    // delete them.
    for (QAccessible::Id id : std::as_const(m_segments))
        QAccessible::deleteAccessibleInterface(id);
}

void TapAccessible::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&TapAccessible::factory);
    // Call install() once the application object exists: an earlier call sets up the factory
    // alone, and the flag makes later calls return before they reach the filter.
    if (qApp)
        qApp->installEventFilter(new NameOnShow);
}

QAccessibleInterface *TapAccessible::factory(const QString &, QObject *object)
{
    // A null result lets Qt go on to its other factories, so Qt's own fields keep their usual
    // interface.
    return speaksFor(object) ? new TapAccessible(static_cast<QWidget *>(object)) : nullptr;
}

void TapAccessible::adopt(QWidget *widget)
{
    if (!widget)
        return;
    // One Qt made before the widget was marked (a name set in its
    // constructor asks for it) gives way to this one.
    QAccessibleInterface *had = QAccessible::queryAccessibleInterface(widget);
    // With the factory installed and the widget marked, the query above may itself have made a
    // TapAccessible, and nothing is left to do.
    if (dynamic_cast<TapAccessible *>(had))
        return;
    // The old interface has to go before the new one is registered, as Qt keeps one interface for
    // each object.
    if (had)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(had));
    QAccessible::registerAccessibleInterface(new TapAccessible(widget));
}

void TapAccessible::setChoice(QWidget *widget, QAccessible::Role role, std::function<bool()> checked)
{
    if (!widget)
        return;
    // The property and the traits must be in place before adopt(), whose query may run the
    // factory, and that looks for them.
    widget->setProperty(kRole, int(role));
    traitsOf(widget, true)->checked = std::move(checked);
    adopt(widget);
}

void TapAccessible::setRole(QWidget *widget, QAccessible::Role role)
{
    if (!widget)
        return;
    widget->setProperty(kRole, int(role));
    adopt(widget);
}

void TapAccessible::setSegments(QWidget *widget, std::function<QStringList()> segments, std::function<int()> current,
                                std::function<void(int)> choose)
{
    if (!widget)
        return;
    widget->setProperty(kRole, int(QAccessible::PageTabList));
    // An existing traits object is reused, so a second call replaces the functions and a choice
    // set earlier remains.
    AccessibleTraits *t = traitsOf(widget, true);
    t->segments = std::move(segments);
    t->current = std::move(current);
    t->choose = std::move(choose);
    adopt(widget);
}

void TapAccessible::nameByCaption(QLabel *caption, QWidget *field, const QString &name)
{
    if (!caption || !field)
        return;
    QString text = name.isEmpty() ? plain(caption) : name;
    // A caption "Quantity *" gives "Quantity"; a name passed by the caller is kept as written,
    // asterisk included.
    if (name.isEmpty() && text.endsWith(QLatin1Char('*')))
        text = text.chopped(1).trimmed(); // the required-field mark
    // The field itself comes first if it takes the Tab key, then the focusable widgets inside it,
    // so a composite field has its inner controls named too.
    QList<QWidget *> controls;
    if (field->focusPolicy() & Qt::TabFocus)
        controls << field;
    for (QWidget *w : field->findChildren<QWidget *>())
        if (w->focusPolicy() & Qt::TabFocus)
            controls << w;
    // The buddy is the first control that can take the focus, or the field when there is none.
    // captionOf() finds the caption again through this link.
    caption->setBuddy(controls.value(0, field));
    for (QWidget *c : std::as_const(controls)) {
        auto *button = qobject_cast<QAbstractButton *>(c);
        // Names set before and buttons that show a text are left alone, so the caption doesn't
        // hide what they already say.
        if (c->accessibleName().isEmpty() && !(button && !button->text().isEmpty()) && !text.isEmpty())
            c->setAccessibleName(text);
    }
}

QString TapAccessible::captionOf(const QWidget *widget)
{
    if (!widget)
        return {};
    const QWidget *window = widget->window();
    // A buddy link counts anywhere in the window and beats the guesses by position below.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() == widget && !plain(label).isEmpty())
            return plain(label);
    // The label just before it on its row, in the same container.
    const QWidget *parent = widget->parentWidget();
    if (!parent)
        return {};
    const QRect here = widget->geometry();
    const QLabel *best = nullptr;
    // Only siblings are compared, because geometry() is relative to the parent and would mean
    // nothing across containers.
    for (QObject *o : parent->children()) {
        auto *label = qobject_cast<QLabel *>(o);
        if (!label || label->isHidden() || plain(label).isEmpty())
            continue;
        const QRect r = label->geometry();
        // The shared height decides whether both stand on one row: a label from 10 to 29 beside a
        // field from 5 to 34 overlaps by 19. Among several, the one that ends furthest right is
        // nearest and wins.
        const int overlap = qMin(r.bottom(), here.bottom()) - qMax(r.top(), here.top());
        if (r.right() <= here.left() && overlap > 0 && (!best || r.right() > best->geometry().right()))
            best = label;
    }
    if (best)
        return plain(best);
    // Else the label right above it, over its left edge.
    for (QObject *o : parent->children()) {
        auto *label = qobject_cast<QLabel *>(o);
        // Here a label with a buddy is passed over, since it already belongs to a control.
        if (!label || label->isHidden() || plain(label).isEmpty() || label->buddy())
            continue;
        const QRect r = label->geometry();
        // A field at x 20, y 60 accepts a label that ends at y 40 and starts at x 26: the gap of
        // 20 is within 24, and 26 is within 20 + 8. The lowest such label wins.
        if (r.bottom() < here.top() && here.top() - r.bottom() <= 24 && r.left() <= here.left() + 8 && r.right() >= here.left()
            && (!best || r.bottom() > best->geometry().bottom()))
            best = label;
    }
    return best ? plain(best) : QString();
}

QStringList TapAccessible::textsOf(const QWidget *widget)
{
    struct Placed {
        QPoint at;
        QString text;
    };
    QList<Placed> found;
    std::function<void(const QWidget *)> walk = [&](const QWidget *w) {
        for (QObject *o : w->children()) {
            auto *child = qobject_cast<QWidget *>(o);
            // isHidden() asks for an explicit hide, so the texts of a card that has not been shown
            // yet are still found.
            if (!child || child->isWindow() || child->isHidden() || isControl(child))
                continue;
            QString text;
            if (auto *label = qobject_cast<QLabel *>(child))
                text = plain(label);
            else if (auto *line = qobject_cast<QLineEdit *>(child))
                text = line->text().simplified();
            // A child without a text of its own may speak through its accessible name; the focus
            // ring is decoration and is passed over.
            if (text.isEmpty() && child->objectName() != QLatin1String("focusRing"))
                text = child->accessibleName();
            // A child that yields a text ends the descent there, so what lies inside it is not
            // read out a second time.
            if (!text.isEmpty())
                found.append({child->mapTo(widget, QPoint(0, 0)), text});
            else
                walk(child);
        }
    };
    walk(widget);
    std::stable_sort(found.begin(), found.end(), [](const Placed &a, const Placed &b) {
        // Lines top to bottom (within a few pixels counts as one line), then left to right.
        if (qAbs(a.at.y() - b.at.y()) > 4)
            return a.at.y() < b.at.y();
        return a.at.x() < b.at.x();
    });
    QStringList out;
    // A repeated text is kept once, at its first place in reading order.
    for (const Placed &p : std::as_const(found))
        if (!out.contains(p.text))
            out << p.text;
    return out;
}

QString TapAccessible::distinctText(const QWidget *w)
{
    // Cards of one list or grid showing a caption first ("Contractor Name",
    // "P.O. No.") are named by their first text of their own.
    const QStringList texts = textsOf(w);
    // With one text or none there is nothing to choose from; value(0) gives an empty string for an
    // empty list.
    if (texts.size() < 2 || !w->parentWidget())
        return texts.value(0);
    // Its kind beside it, in its container or the one around (a list that
    // holds each card in a row of its own).
    QList<QStringList> others;
    const QWidget *around = w->parentWidget();
    // The search widens to the outer container only while no card of the same class has been
    // found, so near cards are preferred to distant ones.
    for (int level = 0; level < 2 && around && others.isEmpty(); ++level, around = around->parentWidget())
        for (QWidget *sibling : around->findChildren<QWidget *>())
            if (sibling != w && sibling->isVisible() && sibling->metaObject() == w->metaObject()
                && sibling->property("orvaneTappable").toBool())
                others << textsOf(sibling);
    if (others.isEmpty())
        return texts.first();
    // Its first text no other card shows, else the first not all show.
    const auto shownBy = [&](const QString &t) {
        int n = 0;
        for (const QStringList &o : std::as_const(others))
            n += o.contains(t) ? 1 : 0;
        return n;
    };
    for (const QString &t : texts)
        if (shownBy(t) == 0)
            return t;
    QString first = texts.first();
    // If each text is shown by all the others, `first` stays the card's first text.
    for (const QString &t : texts)
        if (shownBy(t) < others.size()) {
            first = t;
            break;
        }
    // A text others show too (a message that came twice): with the texts
    // after it until no other card shows them all (its time).
    QStringList parts{first};
    const auto sharedByAnother = [&] {
        for (const QStringList &o : std::as_const(others))
            if (std::all_of(parts.cbegin(), parts.cend(), [&o](const QString &p) { return o.contains(p); }))
                return true;
        return false;
    };
    // With "Rain", "9:00" here and "Rain", "8:00" and "Wind", "9:00" on the others, no text is
    // unique. "Rain" alone is shared, but no other card has both, so the name becomes "Rain,
    // 9:00". Cards with identical texts run to the end of the list and keep equal names.
    for (qsizetype i = texts.indexOf(first) + 1; i < texts.size() && sharedByAnother(); ++i)
        parts << texts.at(i);
    return parts.join(QStringLiteral(", "));
}

bool TapAccessible::isSegmented() const
{
    AccessibleTraits *t = traitsOf(widget());
    return t && t->segments;
}

QAccessible::Role TapAccessible::role() const
{
    const QWidget *w = widget();
    // An explicit role wins. The guesses after it go from the special to the general and end with
    // a button.
    if (const QVariant r = w->property(kRole); r.isValid())
        return QAccessible::Role(r.toInt());
    if (qobject_cast<const ToggleSwitch *>(w))
        return QAccessible::CheckBox;
    if (pickerLine(w))
        return QAccessible::ComboBox;
    if (qobject_cast<const QLabel *>(w))
        return QAccessible::Link;
    return QAccessible::Button;
}

QAccessible::State TapAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const QWidget *w = widget();
    if (auto *sw = qobject_cast<const ToggleSwitch *>(w)) {
        // `checkable` also matters to actionNames(), which offers the toggle action because of it.
        s.checkable = true;
        s.checked = sw->isChecked();
    } else if (AccessibleTraits *t = traitsOf(w); t && t->checked) {
        s.checkable = true;
        s.checked = t->checked();
    }
    if (role() == QAccessible::ComboBox)
        s.hasPopup = true;
    if (role() == QAccessible::EditableText)
        s.editable = true;
    return s;
}

QString TapAccessible::text(QAccessible::Text t) const
{
    const QWidget *w = widget();
    switch (t) {
    case QAccessible::Name: {
        if (!w->accessibleName().isEmpty())
            return w->accessibleName();
        // A picker field or a switch is named by its caption; a card by
        // its first text.
        const QString caption = captionOf(w);
        if (!caption.isEmpty())
            return caption;
        if (auto *label = qobject_cast<const QLabel *>(w))
            return plain(label);
        return distinctText(w);
    }
    case QAccessible::Description: {
        if (!w->accessibleDescription().isEmpty())
            return w->accessibleDescription();
        // A label's text already serves as its name, and a picker's chosen text is reported as its
        // value, so neither is repeated as a description.
        if (qobject_cast<const QLabel *>(w) || pickerLine(w))
            return {};
        QStringList texts = textsOf(w);
        const QString name = text(QAccessible::Name);
        // A name joined from several texts, such as "Rain, 9:00", removes both "Rain" and "9:00".
        texts.removeIf([&name](const QString &t) { return name == t || name.contains(t); }); // what the name says already
        return texts.join(QStringLiteral(", "));
    }
    case QAccessible::Value:
        if (role() == QAccessible::EditableText)
            return w->property("text").toString();
        if (QLineEdit *line = pickerLine(w))
            return line->text();
        if (isSegmented()) {
            AccessibleTraits *tr = traitsOf(w);
            const QStringList labels = tr->segments();
            // An index outside the list, such as -1 for no choice, gives an empty string.
            return tr->current ? labels.value(tr->current()) : QString();
        }
        return {};
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList TapAccessible::actionNames() const
{
    const QAccessible::Role r = role();
    const bool pressed = r == QAccessible::Button || r == QAccessible::Link || r == QAccessible::ComboBox
        || r == QAccessible::CheckBox || r == QAccessible::RadioButton;
    if (isSegmented() || !pressed)
        return QAccessibleWidget::actionNames(); // the focus (a tab is pressed on its own, a field typed into, a view read)
    QStringList names{pressAction()};
    // A switch in its default role thus offers press and toggle, a picker field press and show
    // menu.
    if (state().checkable)
        names << toggleAction();
    if (role() == QAccessible::ComboBox)
        names << showMenuAction();
    return names;
}

void TapAccessible::doAction(const QString &actionName)
{
    QWidget *w = widget();
    // The list from actionNames() is the gate: an action that is not offered does nothing. Past
    // the focus action, the remaining ones all run the same tap.
    if (!w->isEnabled() || !actionNames().contains(actionName))
        return;
    if (actionName == setFocusAction()) {
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (auto *sw = qobject_cast<ToggleSwitch *>(w)) {
        sw->click();
        return;
    }
    // The tap Enter runs: the ring's own for what it made tappable, else
    // the widget's Enter key (a tile that takes its keys itself).
    if (FocusRing::tap(w))
        return;
    // The key press may delete the widget, for instance when a tap closes its page, so the release
    // is sent only while the guard still holds it.
    QPointer<QWidget> guard(w);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    if (guard) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
}

QStringList TapAccessible::keyBindingsForAction(const QString &actionName) const
{
    return actionName == pressAction() ? QStringList{QStringLiteral("Return"), QStringLiteral("Space")} : QStringList();
}

int TapAccessible::childCount() const
{
    if (!isSegmented())
        return QAccessibleWidget::childCount();
    // The labels are counted live, and for a segmented widget they stand in place of its real
    // child widgets.
    return int(traitsOf(widget())->segments().size());
}

QAccessibleInterface *TapAccessible::child(int index) const
{
    if (!isSegmented())
        return QAccessibleWidget::child(index);
    if (index < 0 || index >= childCount())
        return nullptr;
    // Segments are made on demand and without gaps: asking for index 2 first creates 0, 1 and 2,
    // so a position in m_segments equals the segment's index. They are kept for later calls, so
    // the same index gives the same interface.
    while (m_segments.size() <= index) {
        auto *segment = new SegmentAccessible(widget(), int(m_segments.size()));
        m_segments << QAccessible::registerAccessibleInterface(segment);
    }
    return QAccessible::accessibleInterface(m_segments.at(index));
}

int TapAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!isSegmented())
        return QAccessibleWidget::indexOfChild(child);
    // Only segments that child() has already made can match; any other interface gives -1.
    for (qsizetype i = 0; i < m_segments.size(); ++i)
        if (QAccessible::accessibleInterface(m_segments.at(i)) == child)
            return int(i);
    return -1;
}

} // namespace orvane::ui
