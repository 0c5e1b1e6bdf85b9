#pragma once

// Pieces the contract screens share: the body that loads (running figure,
// failure panel with "Retry", content), label-dash-value rows, the totals
// bar, the bill-of-quantities dialog and the SELECT PROJECT / SELECT TOWER
// pickers.

#include "ContractRecords.h"

#include <QColor>
#include <QList>
#include <QStackedWidget>

class QVBoxLayout;
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace orvane::ui {
class AppText;
class DocumentTilesDialog;
}

namespace orvane::ui {
class PagedListBase;
}

namespace orvane::contracts {

// A page body that first shows the running figure, then its content, or the
// failure panel whose "Retry" asks again.
class LoadStack : public QStackedWidget {
    Q_OBJECT
public:
    enum class State { Loading, Content, Failed };
    enum class Indicator { RunningFigure, Spinner };
    explicit LoadStack(QWidget *content, QWidget *parent = nullptr, Indicator indicator = Indicator::RunningFigure);
    State state() const { return m_state; }
    void showLoading();
    void showContent();
    void showFailed(const QString &why);
    QPushButton *retryButton() const { return m_retry; }
    QWidget *content() const { return m_content; }

Q_SIGNALS:
    void retry();

private:
    State m_state = State::Loading;
    QWidget *m_content;
    QWidget *m_failed = nullptr;
    QPushButton *m_retry = nullptr;
};

// A paged list's page shows the running figure alone under its title bar
// until the list's first answer (or failure): the items of `layout` from
// `first` on move into the body shown then. Returns the body's layout, for
// what the page adds later (the totals bar).
QVBoxLayout *runningFigureUntilAnswered(QVBoxLayout *layout, int first, ui::PagedListBase *list, QWidget *page);

// "Label   -   value" with an optional control at the right end. The value
// label is handed back for the caller to restyle.
QWidget *dashRow(const QString &label, const QString &value, QWidget *parent, ui::AppText **valueText = nullptr,
                 QWidget *trailing = nullptr, int labelWidth = 170);

struct TotalCell {
    QString label;
    QString value;
    QColor colour = Qt::black;
    std::function<void()> onTap = {};
};
// Four cells side by side, each a label over its value, and an optional
// centred line under them ("Cost to Complete: ...").
QWidget *totalsBar(const QList<TotalCell> &cells, const QString &footer, QWidget *parent);

// The bill-of-quantities (or fact-sheet) dialog of files in a media folder:
// a PDF sheet for a name whose extension is pdf, the picture otherwise, the
// caption capitalised; a tap opens the file. A tap outside does not close it.
ui::DocumentTilesDialog *showFilesDialog(QWidget *context, const QString &title, const QString &folder,
                                         const QStringList &names, const QString &closeCaption,
                                         const QString &emptyText);

// A small black-bordered button of the contract cards ("VIEW WO").
QPushButton *cardButton(const QString &text, QWidget *parent);

// The project and tower pickers (green check circle for the chosen one).
// `onChoose` gets the tapped line; `buttons` are the dialog's captions and
// `onButton` what they do.
void pickFrom(QWidget *context, const QString &title, const QStringList &names, int chosen, bool search,
              const QString &searchText, std::function<void(int line)> onChoose, const QStringList &buttons,
              std::function<void(const QString &caption)> onButton,
              std::function<void(const QString &text)> onSearch = {}, bool closeOnChoose = false);

} // namespace orvane::contracts
