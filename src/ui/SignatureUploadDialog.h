#pragma once

// The hand-signature dialog of an order: "SIGNATURE", "Sign below" with
// "Clear", a 450 x 200 box holding the drawing pad (SignaturePad) or the
// signature already stored, and "CLOSE" / "SUBMIT". SUBMIT uploads the
// drawing as a PNG with a multipart request (no device fields, the upload
// bearer): the text fields user_id, project_id, towar_id, order_id, then one
// file part "signature.png" (image/png). Work orders and purchase orders use
// the same dialog with their own operation and part name:
//
//     SignatureUploadDialog::open(this, {kSetWoHandSign, "wo_hand_sing"}, order, onClosed);   // ws-set-wo-hand-sign
//     SignatureUploadDialog::open(this, {kSetPoHandSign, "po_hand_sing"}, order, onClosed);   // ws-set-po-hand-sign
//
// - A stored signature is shown first; SUBMIT then says "Clear existing
//   signature to re-sign" until "Clear" brings the pad. An empty pad says
//   "Please provide a signature". A picture that cannot be loaded (or no
//   address) shows "Failed to load signature".
// - Status "Issued": read only. No "Clear", grey bars, SUBMIT does nothing.
// - Only HTTP 200 counts as uploaded, and not when its body is an envelope
//   with an error_code other than "0": otherwise "Failed to upload signature"
//   and the drawing stays. SUBMIT is disabled while its upload runs.
// - After an upload: the logo, "Signature uploaded successfully" and "OK",
//   which closes the dialog with the PNG bytes as its result. CLOSE, Escape
//   or a tap outside close it without a result.

#include "net/Operation.h"

#include <QByteArray>
#include "ui/OverlayDialog.h"
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace orvane::ui {

class SignaturePad;

class SignatureUploadDialog : public OverlayDialog {
    Q_OBJECT
public:
    struct Upload {
        Operation operation; // declared in the records of its module
        QString filePart;  // "wo_hand_sing"
    };
    struct Order {
        QString projectId;
        QString towarId;
        QString orderId;
        QString signatureUrl; // the stored signature's address, empty when there is none
        QString status;       // "Issued" makes the dialog read only
    };
    // Runs once when the dialog has closed: the uploaded PNG, or empty bytes.
    using OnClosed = std::function<void(const QByteArray &png)>;

    static SignatureUploadDialog *open(QWidget *context, const Upload &upload, const Order &order, OnClosed onClosed = {});

    const Upload &upload() const { return m_upload; }
    const Order &order() const { return m_order; }
    bool isReadOnly() const;
    // The pad is shown and may be submitted.
    bool isSigning() const { return m_signing; }
    SignaturePad *pad() const { return m_pad; }
    enum class ImageState { Loading, Shown, Failed };
    // The stored signature, fitted into the box (through the image cache).
    QLabel *storedImage() const { return m_image; }
    ImageState imageState() const { return m_imageState; }
    bool showsImageFailure() const;
    QPushButton *clearButton() const { return m_clear; } // null when read only
    QPushButton *closeButton() const { return m_close; }
    QPushButton *submitButton() const { return m_submit; }
    bool showsUploaded() const;
    QWidget *card() const { return m_card; }

    void clearSignature();
    void submit();
    // Presses "Clear", "CLOSE", "SUBMIT" or, after an upload, "OK".
    bool press(const QString &caption);

public Q_SLOTS:
    void reject() override;

protected:
    void outsideTapped() override;

private:
    SignatureUploadDialog(QWidget *window, const Upload &upload, const Order &order, OnClosed onClosed);
    void showBox();
    void uploaded(const QByteArray &png);
    void finish(const QByteArray &png);

    Upload m_upload;
    Order m_order;
    OnClosed m_onClosed;
    bool m_signing = true;
    bool m_done = false;
    QByteArray m_png;
    QWidget *m_card = nullptr;
    QStackedLayout *m_pages = nullptr;
    QWidget *m_signPage = nullptr;
    QWidget *m_donePage = nullptr;
    QStackedLayout *m_box = nullptr;
    SignaturePad *m_pad = nullptr;
    QLabel *m_image = nullptr;
    ImageState m_imageState = ImageState::Loading;
    QLabel *m_imageFailure = nullptr;
    QWidget *m_imageHost = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace orvane::ui
