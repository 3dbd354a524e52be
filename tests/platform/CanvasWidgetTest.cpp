// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas widget on screen: persistent drawing, labels painted above it, hit-testing, and
// the presses it reports.
#include "platform/CanvasWidget.h"
#include "canvas/Canvas.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>
#include <utility>

namespace quervale {

class CanvasWidgetTest : public QObject {
    Q_OBJECT

private:
    // Counts the pixels in the rectangle darker than mid-grey: text and black lines.
    static int DarkPixels(const QImage& image, const QRect& area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++dark;
        return dark;
    }
    static QImage Shot(CanvasWidget& widget) { return widget.grab().toImage(); }

    std::unique_ptr<CanvasWidget> widget;

private slots:
    void init() {
        widget = std::make_unique<CanvasWidget>();
        widget->resize(400, 300);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    }
    void cleanup() { widget.reset(); }

    void twipsFollowTheLogicalDpi() {
        double perInch = widget->logicalDpiX();
        QPointF twips = widget->ToTwips(QPointF(perInch, 2 * perInch));
        QCOMPARE(twips.x(), 1440.0);
        QCOMPARE(twips.y(), 2880.0);
    }

    void labelIsPaintedHitTestedAndRemoved() {
        QPointF at = widget->ToPixels(1500, 1500);
        widget->CreateLabel("lblNode1", 1500, 1500, "12345", 0, kBlack);
        QCOMPARE(widget->LabelCount(), std::size_t{1});
        QCOMPARE(widget->Label("lblNode1")->caption, std::string("12345"));

        QRect box(at.toPoint(), QSize(40, 12));
        QImage shot = Shot(*widget);
        QVERIFY(DarkPixels(shot, box) > 10);
        QCOMPARE(DarkPixels(shot, box.translated(-60, 0)), 0);

        QVERIFY(widget->LabelAt(at + QPointF(2, 4)));
        QVERIFY(!widget->LabelAt(at + QPointF(-3, 4)));
        QVERIFY(!widget->LabelAt(at + QPointF(2, 40)));

        // A press on the label still reaches the canvas, which is told it is on a label.
        QSignalSpy pressed(widget.get(), &CanvasWidget::canvasPressed);
        QTest::mousePress(widget.get(), Qt::LeftButton, {}, (at + QPointF(2, 4)).toPoint());
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(3).toBool(), true);

        widget->RemoveAllLabels();
        QVERIFY(!widget->Label("lblNode1"));
        QVERIFY(!widget->LabelAt(at + QPointF(2, 4)));
        QCOMPARE(DarkPixels(Shot(*widget), box), 0);
    }

    // A label stands on a box of the background's colour: no line runs through its text, so the
    // minus sign of a compression force always shows; a label turned along a member likewise.
    void aLabelHidesTheLinesUnderIt() {
        DrawingSurface::LabelSize flat = widget->MeasureLabel("-12.5");
        DrawingSurface::LabelSize turned = widget->MeasureLabel("-7.071");
        // Lines on whole pixels, so that no rounding moves them off the pixels looked at.
        double middle = 15 * std::round((1500 + flat.height / 2) / 15);
        widget->DrawLine(0, middle, 6000, middle, kRed);
        widget->DrawLine(3990, 0, 3990, 4410, kRed);
        widget->CreateLabel("lblMember1", 1500, 1500, "-12.5", 0, kBlack);
        double centreY = 2505;
        widget->CreateLabel("lblMember2", 3990 - turned.width / 2, centreY - turned.height / 2,
                            "-7.071", 90, kBlack);
        QImage shot = Shot(*widget);
        auto red = [&](double x, double y) {
            QColor c = shot.pixelColor(widget->ToPixels(x, y).toPoint());
            return c.red() > 200 && c.green() < 100 && c.blue() < 100;
        };
        for (double x = 1530; x < 1500 + flat.width - 30; x += 15)
            QVERIFY2(!red(x, middle), qPrintable(QString::number(x)));
        QVERIFY(red(1200, middle));
        QVERIFY(red(1500 + flat.width + 150, middle));
        for (double y = centreY - turned.width / 2 + 30; y < centreY + turned.width / 2 - 30;
             y += 15)
            QVERIFY2(!red(3990, y), qPrintable(QString::number(y)));
        QVERIFY(red(3990, centreY - turned.width / 2 - 150));
        QVERIFY(red(3990, centreY + turned.width / 2 + 150));
    }

    // A drawing painted smaller (a picture scaled down onto a page) leaves out labels that
    // would shrink below the smallest legible size, rather than print specks.
    void labelsTooSmallToReadAreLeftOutNotShrunk() {
        widget->CreateLabel("lblNode1", 300, 300, "12345", 0, kBlack);
        auto labelPixelsAt = [&](double scale) {
            QImage image(400, 300, QImage::Format_RGB32);
            image.fill(Qt::white);
            int dotsPerMeter = static_cast<int>(std::lround(widget->dpi() / 0.0254));
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            QPainter painter(&image);
            painter.scale(scale, scale);
            widget->Paint(painter, QRectF(0, 0, 400 / scale, 300 / scale), Qt::black, Qt::white);
            painter.end();
            return DarkPixels(image, QRect(0, 0, 400, 300));
        };
        double points = widget->labelFont().pointSizeF();
        QVERIFY(points >= kSmallestLabelPoints);
        QVERIFY(labelPixelsAt(1) > 10);
        double smallest = kSmallestLabelPoints / points;
        if (smallest * 1.1 < 1) // just above the smallest size: still painted
            QVERIFY(labelPixelsAt(smallest * 1.1) > 5);
        QCOMPARE(labelPixelsAt(smallest * 0.9), 0);
    }

    void aLabelOfAnExistingNameReplacesIt() {
        widget->CreateLabel("lblForce1", 1500, 1500, "10", 0, kBlack);
        widget->CreateLabel("lblForce1", 3000, 3000, "-10", 0, kBlack);
        QCOMPARE(widget->LabelCount(), std::size_t{1});
        QCOMPARE(widget->Label("lblForce1")->left, 3000.0);
        QCOMPARE(widget->Label("lblForce1")->caption, std::string("-10"));
        QPointF old = widget->ToPixels(1500, 1500);
        QCOMPARE(DarkPixels(Shot(*widget), QRect(old.toPoint(), QSize(20, 12))), 0);
        QVERIFY(!widget->LabelAt(old + QPointF(2, 4)));

        widget->CreateLabel("lblNode7", 0, 0, "7", 0, kBlack);
        widget->RemoveAllLabels();
        QCOMPARE(widget->LabelCount(), std::size_t{0});
    }

    // The drawing outlives repaints and resizes; Clear takes it away and leaves the labels.
    void drawingPersistsAndClearKeepsLabels() {
        widget->DrawLine(150, 1500, 4500, 1500, kRed);
        widget->DrawCircle(3000, 3000, 300, kBlack);
        widget->CreateLabel("lblNode1", 1500, 3000, "1", 0, kBlack);
        QPoint onLine = widget->ToPixels(1500, 1500).toPoint();
        QPoint onCircle = widget->ToPixels(3000, 3300).toPoint();
        QPoint label = widget->ToPixels(1500, 3000).toPoint();

        QImage shot = Shot(*widget);
        QCOMPARE(shot.pixelColor(onLine), QColor(255, 0, 0));
        QVERIFY(DarkPixels(shot, QRect(onCircle - QPoint(1, 1), QSize(3, 3))) > 0);

        widget->resize(500, 400);
        widget->repaint();
        shot = Shot(*widget);
        QCOMPARE(shot.pixelColor(onLine), QColor(255, 0, 0));

        widget->Clear();
        QCOMPARE(widget->ShapeCount(), std::size_t{0});
        QCOMPARE(widget->LabelCount(), std::size_t{1});
        shot = Shot(*widget);
        QVERIFY(shot.pixelColor(onLine) != QColor(255, 0, 0));
        QCOMPARE(DarkPixels(shot, QRect(onCircle - QPoint(1, 1), QSize(3, 3))), 0);
        QVERIFY(DarkPixels(shot, QRect(label, QSize(12, 12))) > 0);
    }

    // Lines reaching far off the window still show their visible part, and a line over the
    // same pixels in another colour is not mistaken for a repeat of the one before.
    void farAndRepeatedLinesShowAsDrawn() {
        widget->DrawLine(-1e12, 1500, 1e12, 1500, kRed);
        widget->DrawLine(1500, -1e12, 1500, 1e12, kRed);
        for (double x = 3000; x < 3015; ++x) // fifteen lines one twip apart: one pixel column
            widget->DrawLine(x, 0, x, 4500, kRed);
        widget->DrawLine(3000, 0, 3000, 4500, kBlack);
        QImage shot = Shot(*widget);
        QCOMPARE(shot.pixelColor(widget->ToPixels(4500, 1500).toPoint()), QColor(255, 0, 0));
        QCOMPARE(shot.pixelColor(widget->ToPixels(1500, 3000).toPoint()), QColor(255, 0, 0));
        QCOMPARE(shot.pixelColor(widget->ToPixels(3000, 3000).toPoint()), QColor(0, 0, 0));
    }

    void pressesOffLabelsAreReportedInTwipsWhateverButtonAndModifiers() {
        QSignalSpy pressed(widget.get(), &CanvasWidget::canvasPressed);
        QPoint at(30, 40);
        QTest::mousePress(widget.get(), Qt::LeftButton, {}, at);
        QTest::mousePress(widget.get(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier,
                          at);
        QTest::mousePress(widget.get(), Qt::MiddleButton, Qt::AltModifier, at);
        QCOMPARE(pressed.count(), 3);
        QPointF twips = widget->ToTwips(at);
        const MouseButton buttons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pressed.at(i).at(0).value<MouseButton>(), buttons[i]);
            QCOMPARE(pressed.at(i).at(1).toDouble(), twips.x());
            QCOMPARE(pressed.at(i).at(2).toDouble(), twips.y());
        }
    }

    // The pointer's highlight comes and goes without the rest of the canvas being painted again.
    void anOverlayRepaintsOnlyWhereItWasAndIs() {
        struct PaintAreas : QObject {
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint)
                    areas << static_cast<QPaintEvent*>(event)->region().boundingRect();
                return false;
            }
            QList<QRect> areas;
        } painted;
        widget->installEventFilter(&painted);
        QApplication::processEvents();
        painted.areas.clear();

        widget->SetOverlay({{}, {{1500, 1500, 130, kHoverColour}}});
        QTRY_VERIFY(!painted.areas.isEmpty());
        QRect first = painted.areas.back();
        QVERIFY(first.width() * first.height() < widget->width() * widget->height() / 50);
        QImage shot = Shot(*widget);
        QPoint ring = widget->ToPixels(1500 + 130, 1500).toPoint();
        QVERIFY(shot.pixelColor(ring) != widget->palette().color(QPalette::Window));

        painted.areas.clear();
        widget->SetOverlay({}); // gone, and only its place painted again
        QTRY_VERIFY(!painted.areas.isEmpty());
        QCOMPARE(painted.areas.back(), first);
        widget->removeEventFilter(&painted);
    }

    // A full redraw through the widget uses the area the canvas was given: the grid runs over
    // the whole of it, under the part a window covers too.
    void canvasDrawsTheGridOverTheWholeAreaItIsGiven() {
        Model model;
        QVERIFY(model.view.SetScaleText("1500"));
        model.view.SetOrigin(600, 3600);
        Canvas canvas(model, *widget);
        canvas.SetArea({6000, 4500, 3000, 0});
        canvas.Redraw();
        QImage shot = Shot(*widget);
        // Columns every 1500 twips from 600 up to the width of 6000, past the open part's 3000.
        QCOMPARE(shot.pixelColor(widget->ToPixels(2100, 2850).toPoint()), QColor(255, 0, 0));
        QCOMPARE(shot.pixelColor(widget->ToPixels(5100, 2850).toPoint()), QColor(255, 0, 0));
    }
};

} // namespace quervale

QTEST_MAIN(quervale::CanvasWidgetTest)
#include "CanvasWidgetTest.moc"
