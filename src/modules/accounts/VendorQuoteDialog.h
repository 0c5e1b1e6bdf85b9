#pragma once

// "SELECT VENDOR": the vendors an approver may ask for a quote, each with its
// circle: grey and ticked for a vendor already asked, green and ticked for a
// vendor chosen now, black and empty for the others; "REQUEST QUOTE" across
// the bottom sends the chosen ones.

#include "ui/CardDialog.h"

#include <QList>
#include <QStringList>
#include <functional>

class QLabel;

namespace orvane::accounts {

class VendorQuoteDialog : public ui::CardDialog {
    Q_OBJECT
public:
    enum class Mark { Asked, Chosen, Open };
    using MarkOf = std::function<Mark(int line)>;
    // A tap on a line (the owner changes its choice, or says why it cannot).
    using OnLine = std::function<void(VendorQuoteDialog *dialog, int line)>;

    // Opens it over `context`'s window; "REQUEST QUOTE" closes it, then runs `onRequest`.
    static VendorQuoteDialog *open(QWidget *context, const QStringList &names, MarkOf markOf, OnLine onLine,
                                   std::function<void()> onRequest);

    QStringList lines() const { return m_names; }
    Mark markOf(int line) const { return m_markOf ? m_markOf(line) : Mark::Open; }
    // Whether each line shows a tick (asked or chosen).
    QList<bool> marks() const;
    // A tap on a line, as a click does; false when there is no such line.
    bool tapLine(int line);
    // Draws the circles again after the choice changed.
    void refreshMarks();
    QWidget *lineWidget(int line) const { return m_lines.value(line); }

    static constexpr int markSize = 24;
    static QPixmap markPixmap(Mark mark, int size);

private:
    VendorQuoteDialog(QWidget *context, const QStringList &names, MarkOf markOf, OnLine onLine);

    QStringList m_names;
    MarkOf m_markOf;
    OnLine m_onLine;
    QList<QWidget *> m_lines;
    QList<QLabel *> m_markLabels;
};

} // namespace orvane::accounts
