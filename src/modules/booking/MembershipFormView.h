#pragma once

// The club-membership form sold with one or more flats: membership type,
// member and family, flats, contact data, addresses, period and amount with
// its GST. RESERVE reserves the membership at once (ws-set-flat-member-book);
// PROCEED hands everything to the payment terms ("PaymentTermsView", a
// membership entry). Modes: "BookNewSale", "InventoryNew" (flatNoIds chosen
// on the inventory or plot map) and "Reserve" (a reservation's booking record).

#include "core/NotificationArgs.h"
#include "modules/booking/Booking.h"
#include "modules/booking/BookingRecords.h"
#include "modules/booking/PaymentTermsEntry.h"

#include <QDate>
#include <QMap>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;

namespace orvane::booking {

// The e-mail test of the membership checks: the whole text must match.
bool isValidEmail(const QString &text);

class MembershipFormView : public QWidget {
    Q_OBJECT
public:
    using Arguments = MembershipFormArgs;

    // The text rows by their labels, in screen order.
    static const QStringList &textLabels();

    MembershipFormView(const ProjectContext &context, const Arguments &args, QWidget *parent = nullptr);

    bool loaded() const { return m_loaded; }
    QString title() const;
    QString memberType() const { return m_memberType; }
    void setMemberType(const QString &type);
    // The text of a row ("Member Name *", "Flat Number", ...); setText types it.
    QString text(const QString &label) const;
    void setText(const QString &label, const QString &value);
    QWidget *fieldWidget(const QString &label) const { return m_edits.value(label); }
    double gstValue() const { return m_gstValue; }
    double totalValue() const { return m_totalValue; }
    double flatAreaValue() const { return m_flatAreaValue; }
    QStringList selectedFlatIds() const { return m_selectedFlatIds; }
    QString gstRowText() const;

    // The first failing check's message, or nothing.
    std::optional<QString> checkProblem() const;
    // The flat picker as taps drive it.
    void openFlatPicker();
    void toggleFlat(int index);
    void closeFlatPicker();
    // A date picked for one of the five date rows (the picker's answer).
    void pickDate(const QString &label, const QDate &day);
    void openDatePicker(const QString &label);

    void reserve();
    void proceed();
    PaymentTermsView paymentTermsEntry() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fetchDefaultSalesMgtDropdown();
    void applyFlatList(const ResponseGetFlatListByProject &r);
    void loadFailed(const QString &why);
    void prefill();
    void buildForm();
    void amountChanged();
    void webServiceForReserveBooking();
    QString plainAmount() const;

    ProjectContext m_context;
    Arguments m_args;
    QStackedWidget *m_stack = nullptr;
    QMap<QString, QWidget *> m_edits;
    QMap<QString, QString> m_texts;
    QMap<QString, QDate> m_dates;
    QRadioButton *m_gold = nullptr, *m_silver = nullptr;
    QLabel *m_gstLabel = nullptr, *m_gstAmount = nullptr, *m_total = nullptr;
    QPushButton *m_reserve = nullptr, *m_proceed = nullptr;
    bool m_loaded = false;
    bool m_reserving = false;
    QString m_memberType = QStringLiteral("Gold");
    double m_gstValue = 0, m_totalValue = 0, m_flatAreaValue = 0;
    std::optional<Percentagate> m_percentages;
    QList<FlatList> m_flatList;
    QList<CustomCharge> m_added, m_oneTime;
    QStringList m_selectedFlatIds;
    QString m_finishingTypeText;
};

} // namespace orvane::booking
