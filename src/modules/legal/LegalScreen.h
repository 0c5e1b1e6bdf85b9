#pragma once

// The legal compliance list of a project or tower (route "/legal"): category
// tabs, a search by name, and the items page by page on the shared paged card
// list, flagged items first. From a card: the status dialog, the notify dates
// and remark, a PDF upload, the item's documents and its sub-documents.
// Every successful change restarts the list at the first page.
//
// The route's NotificationArgs give project_id, project_name,
// response.towar_id and response.project_id (sent by the status change).

#include "core/NotificationArgs.h"
#include "modules/legal/LegalRecords.h"
#include "ui/PagedListController.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace orvane::ui {
class ChoiceDialog;
class DocumentTilesDialog;
class PagedCardList;
class TitleBar;
}

namespace orvane::legal {

class LegalCard;
class NotifyDateDialog;

class LegalScreen : public QWidget {
    Q_OBJECT
public:
    explicit LegalScreen(const NotificationArgs &args, QWidget *parent = nullptr);

    QString title() const;
    const QList<MainCategoryList> &categories() const { return m_categories; }
    const std::optional<MainCategoryList> &selectedCategory() const { return m_selected; }
    QList<QPushButton *> categoryButtons() const { return m_categoryButtons; }
    QLineEdit *searchField() const { return m_search; }
    ui::PagedCardList *list() const { return m_list; }
    QList<LegalDetail> records() const;
    // The card showing a row (null when it is off screen).
    LegalCard *cardAt(int row) const;

    // What a person does.
    void chooseCategory(int index);
    void setSearchText(const QString &text);
    void refresh();
    void loadMore();

    // The actions of the item at `row`.
    ui::ChoiceDialog *openStatusDialog(int row);
    NotifyDateDialog *openNotifyDialog(int row);
    void startUpload(int row);
    ui::DocumentTilesDialog *openDocuments(int row);
    void openSubDocuments(int row);

    static const QString opList, opStatus, opRemark, opUpload;

private:
    void buildUi();
    void fetchPage(const ui::PageTicket &ticket);
    void applyPage(const ui::PageTicket &ticket, const GetAllLegalResponse &page);
    void rebuildCategories();
    void bindCard(QWidget *card, const QVariant &row, int index);
    std::optional<LegalDetail> recordAt(int row) const;
    ui::ChoiceDialog *openStatusFor(const LegalDetail &item, int code);
    void postStatus(const LegalDetail &item, const QString &code);
    void postRemark(const LegalDetail &item, const QDate &initiated, const QDate &notify, const QString &remark);
    void upload(const LegalDetail &item, const QString &path);

    NotificationArgs m_args;
    QList<MainCategoryList> m_categories;
    std::optional<MainCategoryList> m_selected;
    QString m_listSelectType = QStringLiteral("0"); // select_type of the list on show
    // The items (by project_legal_id) whose status change or remark save is
    // still on its way: a second press on the same item waits for the first,
    // other items' changes run on their own.
    QSet<QString> m_statusInFlight;
    QSet<QString> m_remarkInFlight;

    ui::TitleBar *m_bar = nullptr;
    QScrollArea *m_tabScroll = nullptr;
    QWidget *m_tabHost = nullptr;
    QHBoxLayout *m_tabLayout = nullptr;
    QList<QPushButton *> m_categoryButtons;
    QLineEdit *m_search = nullptr;
    ui::PagedCardList *m_list = nullptr;
};

} // namespace orvane::legal
