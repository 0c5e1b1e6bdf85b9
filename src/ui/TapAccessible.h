#pragma once

// What a tile, card, row, picker field, link or switch says to assistive
// technology (a screen reader through the desktop's accessibility bus).
// Qt knows its own buttons and fields; the kit's own controls are plain
// widgets that Qt reports as a "filler" or a "frame" with no action. The
// factory installed here (once, at start-up, with the keyboard's ring) gives
// each of them:
//
// - a role: a button; a check box or radio button with its checked state
//   where it shows a choice (setChoice); a combo box where it opens a list of
//   choices (a tappable frame showing the chosen value in a read-only line,
//   or setRole); a link for a tappable text; a page tab list, one tab per
//   segment, for a segmented switch (setSegments);
// - a Press action that runs the same tap as Enter (Toggle too, for a choice);
// - a name: its accessible name, else the caption that names it (a label
//   whose buddy it is, else the label just before it on its row), else its
//   first text; and a description: its accessible description, else its
//   other texts (a tower card says its tower, a hub tile its
//   description and issue line).
//
//     TapAccessible::setChoice(row, QAccessible::CheckBox, [row] { return row->isPicked(); });
//     TapAccessible::setSegments(roleSwitch, [s] { return s->segments(); }, [s] { return s->currentIndex(); },
//                                [s](int i) { s->choose(i); });

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <functional>

class QLabel;
class QWidget;

namespace orvane::ui {

class TapAccessible : public QAccessibleWidget {
public:
    explicit TapAccessible(QWidget *widget);
    ~TapAccessible() override;

    // Installs the factory for the whole application, once.
    static void install();
    // The interface for `object` when it is one of the kit's own controls
    // (null: Qt's own, or none).
    static QAccessibleInterface *factory(const QString &className, QObject *object);
    // Speaks for `widget` from now on, also when it is a plain frame, label
    // or widget that Qt's own factory would take first.
    static void adopt(QWidget *widget);

    // `widget` shows a choice: its role (CheckBox or RadioButton) and whether
    // it is chosen now.
    static void setChoice(QWidget *widget, QAccessible::Role role, std::function<bool()> checked);
    // `widget` opens a list of choices (a picker field): a combo box.
    static void setRole(QWidget *widget, QAccessible::Role role);
    // `widget` is a segmented switch: its segments, the chosen one, and how
    // to choose one.
    static void setSegments(QWidget *widget, std::function<QStringList()> segments, std::function<int()> current,
                            std::function<void(int)> choose);

    // A form row's caption names its field: the caption's buddy is the
    // field's first control, and each control in it without a name of its
    // own (a field, a picker, a switch; not a button with a text) is named
    // by the caption (`name`, else the caption's text without its
    // required-field mark).
    static void nameByCaption(QLabel *caption, QWidget *field, const QString &name = {});
    // The caption that names a control: the label whose buddy it is, else a
    // label just before it (to its left on its row), else nothing.
    static QString captionOf(const QWidget *widget);
    // The texts a widget shows, in reading order, without those of the
    // controls inside it.
    static QStringList textsOf(const QWidget *widget);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    bool isSegmented() const;
    static QString distinctText(const QWidget *w);
    mutable QList<QAccessible::Id> m_segments; // the segments' own interfaces
};

} // namespace orvane::ui
