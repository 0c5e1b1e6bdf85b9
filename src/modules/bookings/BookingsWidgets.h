#pragma once

// Pieces the booking-record screens share: the page frame, label-dash-value lines, the contact dialog and the
// pictures of the module (assets/bookings).

#include "core/NotificationArgs.h"
#include "modules/booking/Booking.h"
#include "modules/bookings/Bookings.h"
#include "modules/bookings/BookingsRules.h"
#include "modules/paymentterms/Paymentterms.h"
#include "modules/sales/Sales.h"
#include "modules/tenants/Tenants.h"
#include "ui/Navigator.h"
#include "ui/OverlayDialog.h"
#include "ui/ScreenRegistry.h"
#include "ui/Theme.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class TitleBar;
}

namespace orvane::bookings {

void ensureBookingsArt();

// Screens open by their argument structs through the shared opener.
using ui::openScreen;

// The black title bar with its back arrow (which closes `screen`) above `body`.
ui::TitleBar *pageFrame(QWidget *screen, const QString &title, QWidget *body);
// "PROJECT - TOWER", the project alone without a tower.
QString pageTitle(const ProjectContext &context);
// The running figure in the middle of an area.
QWidget *busyPage(QWidget *parent);
// A text of a pixel size, weight and colour.
ui::AppText *bookingText(const QString &text, qreal px, int weight = 400, const QColor &colour = Qt::black,
                         QWidget *parent = nullptr, bool wrap = false,
                         Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
QWidget *hLine(QWidget *parent, const QColor &colour = ui::Theme::color(ui::Role::Divider));
// A black bar with a white caption (dialog and bottom buttons).
QPushButton *blackBar(const QString &text, int height, QWidget *parent);
// A rounded button with a border and caption of one colour.
QPushButton *outlineButton(const QString &text, ui::Role ink, QWidget *parent);

// One line of a card: the label (with a note under it) in a fixed column, a
// dash, the value, then room for the caller's controls.
class LineRow : public QWidget {
    Q_OBJECT
public:
    explicit LineRow(QWidget *parent = nullptr, int labelWidth = 200);
    void setLine(const CardLine &line);
    QString label() const;
    QString value() const;
    // Controls right after the value, and at the right end of the line.
    QHBoxLayout *afterValue() const { return m_afterValue; }
    QHBoxLayout *trailing() const { return m_trailing; }

private:
    ui::AppText *m_label;
    ui::AppText *m_note;
    ui::AppText *m_value;
    QHBoxLayout *m_afterValue;
    QHBoxLayout *m_trailing;
};

// A column of lines bound from CardLine values (recycled cards reuse the rows).
class CardLines : public QWidget {
    Q_OBJECT
public:
    explicit CardLines(QWidget *parent = nullptr, int labelWidth = 200);
    void setLines(const QList<CardLine> &lines);
    // The row showing the line of this label (null when not shown).
    LineRow *rowOf(const QString &label) const;
    QStringList labels() const;
    // Places a control at the right of the line of this label (taken out of
    // any line it stood in before); hidden when that line is not shown.
    void placeTrailing(QWidget *control, const QString &label, bool shown = true);
    // The same right after the line's value (a tag that belongs to the value).
    void placeAfterValue(QWidget *control, const QString &label, bool shown = true);

private:
    void place(QWidget *control, const QString &label, bool shown, bool afterValue);
    QVBoxLayout *m_layout;
    QList<LineRow *> m_rows;
    QList<CardLine> m_lines;
    int m_labelWidth;
};

// The logo, a divider, one line per entry (left and right texts) and a black
// "Close" bar. Dismissed by "Close" only.
class ContactDialog : public ui::OverlayDialog {
    Q_OBJECT
public:
    using Lines = QList<QPair<QString, QString>>;
    static ContactDialog *show(QWidget *context, const Lines &lines);
    const Lines &lines() const { return m_lines; }
    bool press(const QString &caption);

private:
    ContactDialog(QWidget *window, const Lines &lines);
    Lines m_lines;
    QPushButton *m_close = nullptr;
};

} // namespace orvane::bookings
