#pragma once

// Small pieces the work-order screens are made of.

#include "ui/Look.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QScrollArea;

namespace orvane::workorders {

// Bold black text.
QLabel *woHeading(const QString &text, int size, QWidget *parent);
// Paints a scroll area's viewport and content white (after setWidget()).
void woWhite(QScrollArea *scroll);
// The outline of the work-order fields: 1 px in the outline role, rounded by
// `radius`; the caller adds padding, fill and size, then woFocusLook().
ui::Look woFieldLook(const QString &type, int radius);
// The field's outline while it has the focus.
ui::Look woFocusLook();
// The small outlined buttons of the work-order screens: a 1 px outline, a
// bold caption of `px`, the tint under the pointer, as wide as the caption.
QPushButton *woOutlinedButton(const QString &text, QWidget *parent, int radius, int padV, int padH, qreal px);
// A thin grey line across.
QWidget *woDivider(QWidget *parent);
// A form row: the label (230 wide) at the left, the field at the right.
QWidget *woFormRow(const QString &label, QWidget *field, QWidget *parent, int labelWidth = 230);

// A read-only field that opens something when tapped (a picker, a date):
// the hint while empty and a drop-down mark at its right.
class TapField : public QLineEdit {
    Q_OBJECT
public:
    TapField(const QString &hint, QWidget *parent = nullptr);
    void setArrowShown(bool shown);

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    bool m_arrow = true;
};

// The bordered, rounded "INVITE CONSULTANT" / "INVITE CONTRACTOR" button.
QPushButton *inviteButton(const QString &text, QWidget *parent);
// Opens an invitation link through the system opener (http/https only);
// an empty link does nothing.
void openInvitation(const QString &link);

// A black bar across the bottom of a screen with its caption in white.
QPushButton *blackBar(const QString &text, QWidget *parent, int height = 40);

// The three steps of a quantity order, "WO Type", "Items Details", "Review":
// circles joined by lines, the current one filled black.
class WoStepIndicator : public QWidget {
    Q_OBJECT
public:
    explicit WoStepIndicator(int current, QWidget *parent = nullptr);
    int current() const { return m_current; }
    QSize sizeHint() const override { return {520, 64}; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int m_current;
};

// Asks for a date between `first` and `last`, starting at `initial`, with the
// plain month calendar; `done` gets the date, or nothing when the dialog was
// cancelled (CANCEL, Escape or a tap beside it).
void pickDate(QWidget *context, const QDate &first, const QDate &initial, const QDate &last,
                        std::function<void(std::optional<QDate>)> done);

} // namespace orvane::workorders
