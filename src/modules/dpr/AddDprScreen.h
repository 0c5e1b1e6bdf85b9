#pragma once

#include "DprReport.h"
#include "DprVariant.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace orvane::ui {
class PickedFilesStrip;
class TitleBar;
} // namespace orvane::ui

namespace orvane::dpr {

class TapField;

// The daily progress report form of one slab: a new report (empty report id)
// or a stored one that is not generated yet. It loads what a report starts
// from ("ws-get-project-dpr-contractor"), then, when editing, the stored
// report ("ws-project-dpr-details"), and holds everything in one DprReport
// until "SAVE" stores it (not generated) or "PREVIEW D.P.R" hands it to the
// preview page, whose "GENERATE DPR" stores the final report and closes both.
class AddDprScreen : public QWidget {
    Q_OBJECT
public:
    // The CLOSE of the form's message dialog.
    static constexpr int messageCloseWidth = 400;
    struct Arguments {
        QString projectId;
        QString towarId;
        QString projectName;
        QString towarName;
        QString slabTitle;
        QString slabId;
        QString slabNo;
        QString projectDprId;
    };

    explicit AddDprScreen(const Arguments &args, const DprVariant &variant = DprVariant::rcc(), QWidget *parent = nullptr);

    const std::shared_ptr<DprReport> &report() const { return m_report; }
    const DprVariant &variant() const { return m_variant; }
    // The contractor data (and, when editing, the stored report) has arrived.
    bool isLoaded() const { return m_loaded; }
    bool isRestored() const { return m_restored; }

    // What a person does on the form.
    void pickReportDate();
    void openContractorPicker();
    void openActivityChoice();
    void openCustomCategory();
    void addPlannedActivity();
    void addToTodaysPlan();
    void toggleYesterday(int row);
    void pickTargetDate(int row);
    void removePlanRow(int row);
    void addMember();
    void removeMember(int row);
    void pickTime(int row, bool in);
    void openWorkReport(int category);
    void closeWorkReport(int category);
    void addWorkProgress();
    void editWorkProgress(int line);
    void saveWorkProgressEdit();
    void removeWorkProgress(int line);
    void removeStoredDocument(int index);
    void save();
    void preview();

    // The fields (tests and screenshots).
    // "Work Type *": the box of the structure's report, the line of the finishing one.
    QPlainTextEdit *workTypeField() const { return m_workType; }
    QLineEdit *workTypeLine() const { return m_workTypeLine; }
    TapField *dateField() const { return m_date; }
    TapField *contractorField() const { return m_contractor; }
    TapField *activityField() const { return m_activity; }
    QPlainTextEdit *difficultiesField() const { return m_difficulties; }
    QPlainTextEdit *visitorsField() const { return m_visitors; }
    QLineEdit *workProgressField() const { return m_workProgressInput; }
    QLineEdit *editedWorkProgressField() const { return m_editLine; }
    int editedWorkProgress() const { return m_editIndex; }
    ui::PickedFilesStrip *pickedFilesStrip() const { return m_files; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *previewButton() const { return m_previewButton; }
    QWidget *body() const { return m_body; }

Q_SIGNALS:
    // The form's content changed (a section was redrawn).
    void changed();

private:
    void fetchGetAllDprlist();
    void getProjectSaveDpr();
    void showAlert(const QString &message);
    void refreshAll();
    void refreshTexts();
    void rebuildLabour();
    void rebuildStaff();
    void rebuildYesterday();
    void rebuildToday();
    void rebuildTables();
    void rebuildWorkProgress();
    void rebuildStored();
    void openCustomActivity();
    QWidget *gridRow(const QString &labelText, QWidget *field, QWidget *parent);
    QString reportDateText() const;

    std::shared_ptr<DprReport> m_report;
    DprVariant m_variant;
    bool m_loaded = false;
    bool m_restored = false;
    QString m_activitySearch;
    QString m_customCategory;
    int m_editIndex = -1;
    QString m_editText; // the line being edited, as typed

    ui::TitleBar *m_title = nullptr;
    QWidget *m_body = nullptr;
    QLineEdit *m_slab = nullptr;
    TapField *m_slabChoice = nullptr;
    TapField *m_date = nullptr;
    QPlainTextEdit *m_workType = nullptr;
    QLineEdit *m_workTypeLine = nullptr;
    TapField *m_contractor = nullptr;
    TapField *m_activity = nullptr;
    QPlainTextEdit *m_difficulties = nullptr;
    QPlainTextEdit *m_visitors = nullptr;
    QVBoxLayout *m_labour = nullptr;
    QWidget *m_staffSection = nullptr;
    QVBoxLayout *m_staff = nullptr;
    QWidget *m_yesterdaySection = nullptr;
    QVBoxLayout *m_yesterday = nullptr;
    QVBoxLayout *m_today = nullptr;
    QVBoxLayout *m_tables = nullptr;
    QVBoxLayout *m_workProgress = nullptr;
    QLineEdit *m_workProgressInput = nullptr;
    QLineEdit *m_editLine = nullptr;
    ui::PickedFilesStrip *m_files = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_previewButton = nullptr;
};

} // namespace orvane::dpr
