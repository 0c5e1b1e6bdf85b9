#pragma once

// Small pieces the schedule's screens share: the pictures drawn with
// QPainter, the card dialog of the row and header actions, fonts and buttons,
// and the calendar picker of the add and template forms.

#include <QColor>
#include <QDate>
#include "ui/CardDialog.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRectF>
#include <functional>
#include <optional>

class QPainter;
class QLabel;
class QVBoxLayout;
class QHBoxLayout;

namespace orvane::schedule {

namespace art {
enum class Glyph {
    ArrowUp,
    ArrowDown,
    Bin,
    Duplicate,
    PlusCircle,
    Article,
    Sync,
    Pencil,
    Info,
    Plus,
    Minus,
    Download,
    Back,
    Calendar,
    DropDown,
    Search,
    TickBox,     // a green box with a white tick
    EmptyBox,    // a grey outlined box
    TickCircle,  // a green disc with a white tick
    EmptyCircle, // a grey outlined circle
};
void draw(QPainter &p, const QRectF &r, Glyph g, const QColor &color = Qt::black);
QPixmap pixmap(Glyph g, int size, const QColor &color = Qt::black);
QIcon icon(Glyph g, int size, const QColor &color = Qt::black);
} // namespace art

QFont scheduleFont(int pixelSize, int weight = 400);
// A black button with a white caption (or the reverse), `width` 0 = as wide as its text.
QPushButton *blackButton(const QString &text, QWidget *parent, int width = 0, int height = 40);
QPushButton *whiteButton(const QString &text, QWidget *parent, int width = 0, int height = 40);
QLabel *scheduleLabel(const QString &text, int pixelSize, int weight, const QColor &color, QWidget *parent);

// The card dialogs of the schedule: the shared card dialog with a bold
// heading, the caller's content and centred buttons (black, or white with a
// frame). Non-blocking; a tap outside the card closes it when allowed.
class ScheduleDialog : public ui::CardDialog {
    Q_OBJECT
public:
    ScheduleDialog(QWidget *context, const QString &title, bool closeOnOutsideTap);

    QVBoxLayout *content() const { return body(); }
    // A button in the row under the content; `onTap` runs on a click.
    QPushButton *addButton(const QString &caption, std::function<void()> onTap, bool black = true, int width = 250);
    void setCardWidth(int width);
};

// A read-only field that acts on a tap (the date fields), with a trailing icon.
class TapLineEdit : public QLineEdit {
    Q_OBJECT
public:
    TapLineEdit(const QString &hint, QWidget *parent, bool withCalendar = true);

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *e) override;
};

// A plain text field in the schedule's outlined style.
QLineEdit *scheduleField(const QString &hint, QWidget *parent);
// A small red line under a field (hidden while empty).
QLabel *errorLine(QWidget *parent);
void setError(QLabel *line, const QString &text);

// While busy, a small spinner stands in the button's place (caption hidden, clicks ignored).
void setBusy(QPushButton *button, bool busy);
bool isBusy(const QPushButton *button);

// The calendar date dialog of the add and template forms (non-blocking).
void pickCalendarDate(QWidget *context, const QDate &first, const QDate &initial, const QDate &last,
                      std::function<void(std::optional<QDate>)> done);

} // namespace orvane::schedule
