// Input controls: the number filters of the fields, the signature pad.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "ui/InputFormatters.h"
#include "ui/OtpField.h"
#include "ui/SignaturePad.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QSignalSpy>
#include <QTest>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {
// Types `text` key by key at the end of the field.
void typeIntoField(QLineEdit *field, const QString &text)
{
    // Real key events go through the field's formatters and send textEdited, which setText would
    // not do. Only Latin-1 text can be typed this way; toLatin1 turns other characters into 0.
    for (const QChar c : text)
        QTest::keyClick(field, c.toLatin1());
}
// Smooth edges blend the pen into the white background, so an exact match would miss many drawn
// pixels. Every channel has to differ by less than the tolerance: with 60, a difference of 59
// still passes.
bool nearPenColour(const QColor &c, const QColor &want, int tolerance = 60)
{
    return qAbs(c.red() - want.red()) < tolerance && qAbs(c.green() - want.green()) < tolerance &&
           qAbs(c.blue() - want.blue()) < tolerance;
}

// Whether some pixel of column x (or row y) is drawn in the pen's colour.
bool penInColumn(const QImage &img, int x)
{
    for (int y = 0; y < img.height(); ++y)
        if (nearPenColour(img.pixelColor(x, y), SignaturePad::penColor()))
            return true;
    return false;
}
bool penInRow(const QImage &img, int y)
{
    for (int x = 0; x < img.width(); ++x)
        if (nearPenColour(img.pixelColor(x, y), SignaturePad::penColor()))
            return true;
    return false;
}

// Sends one tablet event straight to the widget, with half pressure while a button is held and
// none once it is up. The call returns after the event has been handled.
void sendPenEvent(QWidget *w, QEvent::Type type, const QPointF &pos, Qt::MouseButtons buttons)
{
    // Created once and kept for the whole run, so that all events of a stroke come from the same
    // device.
    static const QPointingDevice *pen = new QPointingDevice(
        QStringLiteral("test pen"), 77, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    // As in Qt's own events, the button that caused the event is none for a move, while the held
    // buttons are passed separately.
    QTabletEvent e(type, pen, pos, w->mapToGlobal(pos), buttons == Qt::NoButton ? 0.0 : 0.5, 0, 0, 0, 0, 0, {},
                   type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton, buttons);
    QApplication::sendEvent(w, &e);
}
} // namespace

// Tests the controls on their own, without a screen harness or backend. Each test builds its own
// field or pad, so the only things shared are the application's theme and the clipboard. The
// filters are checked first as plain functions on a text and then on a real field, where the
// cursor and the selection matter too.
class TstInputs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        isolateEnvironment();
        applyTheme(*qApp);
    }

    void decimalFormatter_data()
    {
        // The whole text has to fit: ASCII digits, at most one point and up to three decimals.
        // Unfinished texts such as "12.", "." and the empty one are accepted because the field is
        // checked after every key, and a number could not be typed or deleted otherwise.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("three decimals") << "12.345" << true;
        QTest::newRow("trailing point") << "12." << true;
        QTest::newRow("lone point") << "." << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("leading point") << ".125" << true;
        QTest::newRow("leading zeros") << "007" << true;
        QTest::newRow("four decimals") << "12.3456" << false;
        QTest::newRow("two points") << "1.2.3" << false;
        QTest::newRow("minus") << "-1" << false;
        QTest::newRow("exponent") << "1e5" << false;
        QTest::newRow("leading blank") << " 1" << false;
        QTest::newRow("trailing blank") << "1 " << false;
        // A pattern that ends in $ would let this through, since $ also matches before a final
        // newline.
        QTest::newRow("final newline") << "12\n" << false;
        QTest::newRow("comma") << "1,5" << false;
        QTest::newRow("other script digits") << QString::fromUtf8("\u0661\u0662") << false;
        QTest::newRow("full-width digits") << QString::fromUtf8("\uFF11") << false;
    }
    void decimalFormatter()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const DecimalTextInputFormatter f(3);
        QCOMPARE(f.accepts(text), accepted);
        // A refused text is not shortened: the old text comes back as it was. That is the
        // difference from LeadingDecimalFilter, which keeps the part that fits.
        QCOMPARE(f.formatEditUpdate(QStringLiteral("12.3"), text), accepted ? text : QStringLiteral("12.3"));
    }

    void decimalFormatterOnAField()
    {
        FloatTextInputField field(QStringLiteral("Enter Quantity"));
        setInputFormatters(&field, {new DecimalTextInputFormatter(3)});
        field.show();
        QSignalSpy edits(&field, &QLineEdit::textEdited);
        typeIntoField(&field, QStringLiteral("12.3456"));
        QCOMPARE(field.text(), QStringLiteral("12.345"));
        // Seven keys were typed, and the fourth decimal was refused.
        QCOMPARE(edits.size(), 6); // the refused key is no edit
        // A refused edit in the middle keeps the old text and the cursor where it was.
        field.setCursorPosition(2);
        QTest::keyClick(&field, '.');
        // The point would have given "12..345", so it is refused with the cursor still behind the
        // 2. The minus fares the same, and the 7 then goes in at that very place.
        QCOMPARE(field.text(), QStringLiteral("12.345"));
        QCOMPARE(field.cursorPosition(), 2);
        QTest::keyClick(&field, '-');
        QCOMPARE(field.text(), QStringLiteral("12.345"));
        QCOMPARE(field.cursorPosition(), 2);
        QTest::keyClick(&field, '7');
        QCOMPARE(field.text(), QStringLiteral("127.345"));
        // A paste that does not fit is refused as a whole; a selection stays selected.
        field.setSelection(0, 3);
        field.insert(QStringLiteral("1e5"));
        // The insert would have replaced "127" and left "1e5.345". It is judged by that whole
        // result, so neither the text nor the selection changes; the 4 afterwards gives "4.345"
        // and goes through.
        QCOMPARE(field.text(), QStringLiteral("127.345"));
        QCOMPARE(field.selectedText(), QStringLiteral("127"));
        field.insert(QStringLiteral("4"));
        QCOMPARE(field.text(), QStringLiteral("4.345"));
        // Emptying is always allowed.
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QString());
    }

    void leadingFilter_data()
    {
        // The filter keeps the longest beginning that is a number with up to two decimals and
        // drops the rest. It cuts and does not round, so "12.345" gives "12.34". If the first
        // character does not fit, nothing is left. The two modes differ in whether a digit has to
        // come before the point.
        QTest::addColumn<int>("leading");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const int one = int(LeadingDecimalFilter::Leading::AtLeastOneDigit);
        const int any = int(LeadingDecimalFilter::Leading::AnyDigits);
        QTest::newRow("third decimal cut") << one << "12.345" << "12.34";
        QTest::newRow("two decimals stay") << one << "12.34" << "12.34";
        QTest::newRow("trailing point stays") << one << "12." << "12.";
        QTest::newRow("leading point: nothing") << one << ".5" << "";
        QTest::newRow("letter first: nothing") << one << "a12" << "";
        QTest::newRow("cut at a letter") << one << "1a2" << "1";
        QTest::newRow("second point cut") << one << "1.2.3" << "1.2";
        // The first point is still part of a number, the second is not: "12." remains.
        QTest::newRow("two points in a row") << one << "12..3" << "12.";
        QTest::newRow("minus: nothing") << one << "-5" << "";
        QTest::newRow("blank first: nothing") << one << " 5" << "";
        QTest::newRow("empty") << one << "" << "";
        QTest::newRow("other script digits") << one << QString::fromUtf8("\u0661") << "";
        QTest::newRow("any: leading point stays") << any << ".5" << ".5";
        QTest::newRow("any: point and three decimals") << any << ".125" << ".12";
        QTest::newRow("any: letter gives nothing") << any << "x" << "";
        QTest::newRow("any: percentage cut") << any << "12.345" << "12.34";
    }
    void leadingFilter()
    {
        QFETCH(int, leading);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const LeadingDecimalFilter f(2, LeadingDecimalFilter::Leading(leading));
        QCOMPARE(f.filter(text), kept);
    }

    void leadingFilterDecimalsAreAParameter()
    {
        // Zero decimals drop the digits after the point but not the point itself.
        QCOMPARE(LeadingDecimalFilter(0).filter(QStringLiteral("12.5")), QStringLiteral("12."));
        QCOMPARE(LeadingDecimalFilter(3).filter(QStringLiteral("1.23456")), QStringLiteral("1.234"));
    }

    void max100_data()
    {
        // Only a number above 100 is replaced, by "100". Everything else comes back unchanged,
        // even text that is no number, so in a field this filter needs another one before it to
        // keep letters out.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("above") << "150" << "100";
        QTest::newRow("just above") << "100.01" << "100";
        QTest::newRow("exactly") << "100" << "100";
        QTest::newRow("below") << "99.99" << "99.99";
        QTest::newRow("not a number") << "abc" << "abc";
        QTest::newRow("lone point") << "." << ".";
        QTest::newRow("empty") << "" << "";
    }
    void max100()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(Max100InputFormatter::format(text), kept);
    }

    void percentageFieldChain()
    {
        // The schedule's work-order percentage: two decimals, then at most 100.
        QLineEdit field;
        // The filters run in the order of the list: the first cuts the text to a number, the
        // second then compares that number with 100. The other way round, "1000abc" would not be
        // read as a number and would get past the limit.
        setInputFormatters(&field, {new LeadingDecimalFilter(2, LeadingDecimalFilter::Leading::AnyDigits),
                                    new Max100InputFormatter});
        field.show();
        typeIntoField(&field, QStringLiteral("150"));
        // "1" and "15" pass, and the third key makes 150, which becomes 100 with the cursor at its
        // end.
        QCOMPARE(field.text(), QStringLiteral("100"));
        QCOMPARE(field.cursorPosition(), 3);
        field.clear();
        typeIntoField(&field, QStringLiteral("12.345"));
        QCOMPARE(field.text(), QStringLiteral("12.34"));
        field.clear();
        typeIntoField(&field, QStringLiteral("0.5"));
        QCOMPARE(field.text(), QStringLiteral("0.5"));
        // A paste is cut too, the cursor no further than the kept text.
        field.clear();
        field.insert(QStringLiteral("45.678abc"));
        QCOMPARE(field.text(), QStringLiteral("45.67"));
        // Nine characters were pasted and five are kept, so the cursor stops at 5.
        QCOMPARE(field.cursorPosition(), 5);
        field.clear();
        field.insert(QStringLiteral("1000"));
        QCOMPARE(field.text(), QStringLiteral("100"));
    }

    void otpFieldTakesDigitsOnly()
    {
        OtpField field(4);
        field.show();
        // The field has to be on screen before it is given the focus for the keys.
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.setFocus();
        QSignalSpy changed(&field, &OtpField::textChanged);
        QSignalSpy completed(&field, &OtpField::completed);
        QTest::keyClicks(&field, QStringLiteral("4a8-2"));
        QCOMPARE(field.text(), QStringLiteral("482"));
        // One signal for each digit taken; the letter and the dash change nothing and are not
        // reported.
        QCOMPARE(changed.size(), 3);
        QCOMPARE(completed.size(), 0);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QStringLiteral("48"));
        // A paste keeps its ASCII digits, up to the number of boxes.
        QGuiApplication::clipboard()->setText(QString::fromUtf8("2 1\u0663 9 7 5"));
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.text(), QStringLiteral("4821"));
        QCOMPARE(completed.size(), 1);
        QTest::keyClick(&field, '5'); // full: nothing more
        QCOMPARE(field.text(), QStringLiteral("4821"));
        screenshot(&field, QStringLiteral("otp_field"));
        field.setText(QString());
        QCOMPARE(field.text(), QString());
        QCOMPARE(OtpField(6).length(), 6);
    }

    void signatureCropAndPen()
    {
        SignaturePad pad;
        QVERIFY(pad.isEmpty());
        QVERIFY(pad.toPng().isEmpty()); // nothing to export
        QVERIFY(pad.toImage().isNull());
        pad.addStroke(QPolygonF{QPointF(10.5, 20.25), QPointF(60, 70.9), QPointF(110.7, 40)});
        QVERIFY(!pad.isEmpty());
        // The points span 100.2 by 50.65: plus 6, cut to whole pixels.
        const QImage img = pad.toImage();
        // Across 110.7 - 10.5 + 6 = 106.2, down 70.9 - 20.25 + 6 = 56.65; the fractions are
        // dropped, not rounded.
        QCOMPARE(img.size(), QSize(106, 56));
        // White background, no transparency.
        QCOMPARE(img.pixelColor(img.width() - 1, 0), QColor(Qt::white));
        QCOMPARE(img.pixelColor(0, img.height() - 1).alpha(), 255);
        // The strokes start 3 px in from the left and the top: blue there, white before.
        QVERIFY(penInColumn(img, 3));
        // The pen reaches 1.5 pixels to either side of its path, so with a margin of 3 the
        // outermost column and row stay white.
        QVERIFY(!penInColumn(img, 0));
        QVERIFY(penInRow(img, 3));
        QVERIFY(!penInRow(img, 0));
        // The pen is 3 wide: a level line is about three pixels thick.
        SignaturePad level;
        level.addStroke(QPolygonF{QPointF(0, 10), QPointF(40, 10)});
        const QImage line = level.toImage();
        // A level line has no height of its own: 40 + 6 across and 0 + 6 down.
        QCOMPARE(line.size(), QSize(46, 6));
        int thick = 0;
        for (int y = 0; y < line.height(); ++y)
            thick += nearPenColour(line.pixelColor(20, y), SignaturePad::penColor(), 90) ? 1 : 0;
        // Depending on how the edges fall on the pixels, a 3 pixel pen colours two to four of them
        // clearly enough.
        QVERIFY2(thick >= 2 && thick <= 4, qPrintable(QString::number(thick)));
        // Butt caps: nothing beyond the ends of the line.
        QVERIFY(!penInColumn(line, 1));
        // The line runs from x = 3 to x = 43. Round or square caps would add 1.5 pixels at each
        // end and reach into columns 1 and 44.
        QVERIFY(!penInColumn(line, 44));
        // PNG bytes of the same picture.
        const QByteArray png = pad.toPng();
        QVERIFY(png.startsWith("\x89PNG"));
        QCOMPARE(QImage::fromData(png, "PNG").size(), QSize(106, 56));
        pad.clear();
        QVERIFY(pad.isEmpty());
        QVERIFY(pad.toPng().isEmpty());
    }

    // Draws four strokes on one pad, by mouse, pen, finger and a tap. The counts build on each
    // other, so a step added in the middle shifts the numbers checked after it, and the size at
    // the end depends on all of them.
    void signatureByMousePenAndTouch()
    {
        QWidget host;
        auto *pad = new SignaturePad(&host);
        pad->setGeometry(0, 0, 450, 200);
        host.resize(450, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy changed(pad, &SignaturePad::changed);

        // Mouse.
        QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(20, 30));
        for (int x = 30; x <= 120; x += 15) {
            // The move is built by hand because it has to say that the left button is held;
            // without that the pad draws nothing, as the mouseMove further down shows.
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 30 + x / 3), pad->mapToGlobal(QPointF(x, 30 + x / 3)),
                             Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(pad, &move);
        }
        QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(130, 70));
        QCOMPARE(pad->strokes().size(), 1);
        // The press and the seven moves from x = 30 to x = 120 make eight points; the release may
        // add one more.
        QVERIFY(pad->strokes().first().size() >= 8);
        // The signal comes once for the finished stroke, not for every point.
        QCOMPARE(changed.size(), 1);
        // A move without a pressed button draws nothing.
        QTest::mouseMove(pad, QPoint(300, 150));
        QCOMPARE(pad->strokes().size(), 1);

        // Pen.
        sendPenEvent(pad, QEvent::TabletPress, QPointF(200, 40), Qt::LeftButton);
        sendPenEvent(pad, QEvent::TabletMove, QPointF(230, 80), Qt::LeftButton);
        sendPenEvent(pad, QEvent::TabletMove, QPointF(260, 60), Qt::LeftButton);
        sendPenEvent(pad, QEvent::TabletRelease, QPointF(280, 90), Qt::NoButton);
        QCOMPARE(pad->strokes().size(), 2);
        // The press, two moves and the release each give a point.
        QCOMPARE(pad->strokes().at(1).size(), 4);

        // Finger; a point beyond the pad lands on its edge.
        QPointingDevice *finger = QTest::createTouchDevice();
        QTest::touchEvent(pad, finger).press(0, QPoint(320, 120));
        QTest::touchEvent(pad, finger).move(0, QPoint(360, 160));
        QTest::touchEvent(pad, finger).move(0, QPoint(470, 230));
        QTest::touchEvent(pad, finger).release(0, QPoint(470, 230));
        QCOMPARE(pad->strokes().size(), 3);
        // The last touch at (470, 230) is held to the pad's 450 x 200, each direction on its own.
        QCOMPARE(pad->strokes().at(2).last(), QPointF(450, 200));
        QCOMPARE(changed.size(), 3);

        // A tap leaves a dot.
        QTest::mouseClick(pad, Qt::LeftButton, {}, QPoint(400, 30));
        QCOMPARE(pad->strokes().size(), 4);
        // A stroke without length must still show on the pad, so the widget's own drawing is
        // searched at the tapped column.
        QVERIFY(penInColumn(pad->grab().toImage(), 400));
        screenshot(&host, QStringLiteral("signature_pad"));
        pad->toImage().save(QDir::currentPath() + QStringLiteral("/screenshots/signature_png.png"));
        // The export spans all strokes together. The mouse began at (20, 30), the furthest left
        // and highest point, and the finger ended at (450, 200); with the margins that makes 436 x
        // 176.
        QCOMPARE(pad->toImage().size(), QSize(450 - 20 + 6, 200 - 30 + 6));
    }
};

ORVANE_TEST_MAIN(TstInputs)
#include "tst_inputs.moc"
