#include "platform/qt/native.h"
#include "tests/support/frozen_picture.h"
#include "tests/support/live_dialog.h"

#include "plot/tapered_line.h"

#include <QFile>
#include <QImage>

using namespace wakefin;

namespace {

using Calculate = LiveDialog;

struct Example {
    const char* name;
    std::vector<QString> inputs; // bearing, distance, heading, target, weapon, lead, enable
    bool meters;
    const char* angle;
    const char* time;
    const char* run;
};

const Example kExamples[] = {
    {"closing_in_yards", {"45", "1000", "270", "10", "30", "0", "50"}, false, "31", "0:49", "414"},
    {"lead_in_meters", {"0", "5000", "90", "20", "40", "300", "25"}, true, "33", "4:50", "1496"},
    {"equal_speeds", {"270", "10000", "90", "315", "315", "0", "50"}, true, "270", "0:30", "2500"},
    {"equal_speeds_meet_half_way",
     {"90", "3000", "270", "15", "15", "0", "50"},
     true,
     "90",
     "3:14",
     "750"},
    {"long_chase", {"0", "99999", "0", "100", "101", "0", "50"}, true, "0", "3171:12", "4943185"},
    {"target_faster", {"30", "4000", "0", "30", "20", "0", "50"}, true, "0", "N/A", "4943185"},
};

TEST_F(Calculate, WorkedExamplesTypedAndEntered) {
    // One window for all: the failing last row shows the run of the one before.
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.name);
        if (Radio(IDC_METERS)->isChecked() != e.meters) {
            Click(e.meters ? IDC_METERS : IDC_YARDS);
        }
        TypeInputs(e.inputs);
        Key(Qt::Key_Return);
        EXPECT_EQ(Text(IDC_INTERCEPT_ANGLE), e.angle);
        EXPECT_EQ(Text(IDC_TIME), e.time);
        EXPECT_EQ(Text(IDC_RUN_TO_ENABLE), e.run);
    }
    EXPECT_TRUE(messages.requests.empty());
}

// The frame's pixels, grabbed from the live window as a user sees them.
QImage Frame(CSolverDlg& dlg) {
    QWidget* frame = dlg.GetDlgItem(IDC_PLOT_FRAME)->GetNative().Widget();
    return ScreenPicture(dlg.GetNative().Widget(), frame->geometry());
}

bool ShowsPrompt(CSolverDlg& dlg) {
    // The prompt's black glyphs sit in the upper and lower thirds; the
    // failure text only in the middle line.
    const QImage frame = Frame(dlg);
    int dark = 0;
    for (int y = 3; y < frame.height() / 2 - 12; ++y) {
        for (int x = 3; x < frame.width() - 3; ++x) {
            dark += qGray(frame.pixel(x, y)) < 60;
        }
    }
    return dark > 20;
}

TEST_F(Calculate, PromptUntilTheFirstEnterEvenWhenItFails) {
    EXPECT_TRUE(ShowsPrompt(dlg));
    TypeInputs({"30", "4000", "0", "30", "20", "0", "50"});
    EXPECT_TRUE(ShowsPrompt(dlg));
    Key(Qt::Key_Return);
    EXPECT_FALSE(dlg.m_bShowPrompt);
    EXPECT_EQ(Text(IDC_TIME), "N/A");
    EXPECT_FALSE(ShowsPrompt(dlg));
}

TEST_F(Calculate, ValidThenImpossibleKeepsTheEarlierRun) {
    TypeInputs({"0", "5000", "90", "20", "40", "300", "25"});
    Click(IDC_METERS, Qt::LeftButton);
    Click(IDC_CALCULATE, Qt::LeftButton);
    EXPECT_EQ(Text(IDC_RUN_TO_ENABLE), "1496");
    const PlotLayout layout = dlg.m_layout;
    TypeInputs({"30", "4000", "0", "30", "20", "0", "50"});
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(IDC_INTERCEPT_ANGLE), "0");
    EXPECT_EQ(Text(IDC_TIME), "N/A");
    EXPECT_EQ(Text(IDC_RUN_TO_ENABLE), "1496");
    EXPECT_EQ(dlg.m_layout.intercept.x, layout.intercept.x); // no new layout
    EXPECT_FALSE(dlg.m_bSolutionValid);
}

TEST_F(Calculate, RefusedBearingIsStillCalculatedAndShownAgain) {
    Click(IDC_METERS, Qt::LeftButton);
    TypeInputs({"40", "5000", "90", "20", "40", "0", "50"});
    Key(Qt::Key_Return);
    // The read stops at the bearing: the other members keep these values.
    TypeInputs({"400"});
    Key(Qt::Key_Return);
    EXPECT_EQ(messages.Texts(), std::vector<CString>{"Please enter an integer between 0 and 359."});
    EXPECT_EQ(Text(IDC_BEARING), "400");
    // 400 folds to 40 on the grid; 400 - 90 as typed still passes the gate.
    EXPECT_EQ(Text(IDC_INTERCEPT_ANGLE), "63");
    EXPECT_EQ(Text(IDC_TIME), "6:43");
    EXPECT_EQ(FocusId(), IDC_BEARING);
}

TEST_F(Calculate, SwitchingUnitsWaitsForTheNextEnter) {
    TypeInputs({"45", "1000", "270", "10", "30", "0", "50"});
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(IDC_TIME), "0:49"); // 1000 yd
    Click(IDC_METERS, Qt::LeftButton);
    EXPECT_EQ(Text(IDC_TIME), "0:49");
    EXPECT_EQ(Text(IDC_DISTANCE), "1000");
    Edit(IDC_BEARING)->setFocus();
    Key(Qt::Key_Return);
    // The same numbers now read as meters: 1000 m instead of 914 m.
    EXPECT_EQ(Text(IDC_TIME), "0:53");
}

class PaintedPlot : public LiveDialog {
protected:
    // Types the inputs in meters, presses Enter and grabs the frame.
    QImage PlotInMeters(const std::vector<QString>& inputs) {
        Click(IDC_METERS, Qt::LeftButton);
        TypeInputs(inputs);
        Key(Qt::Key_Return);
        EXPECT_TRUE(dlg.m_bSolutionValid);
        return Frame(dlg);
    }

    QPoint InFrame(PixelPoint p) const {
        return QPoint(p.x, p.y) - Control(IDC_PLOT_FRAME)->geometry().topLeft();
    }
    // No track pixel may fall in the 11 x 11 square of a marker at either end.
    void ExpectTrackClearOfMarkers(PixelPoint from, PixelPoint to, double w0, double w1, int gap0,
                                   int gap1) {
        struct Sink {
            std::vector<QPoint> pixels;
            void SetPixelV(int x, int y, std::uint32_t) { pixels.emplace_back(x, y); }
        } sink;
        RenderTaperedLine(sink, from.x, from.y, to.x, to.y, w0, w1, 0, 0, 0, gap0, gap1);
        ASSERT_FALSE(sink.pixels.empty());
        for (QPoint p : sink.pixels) {
            for (PixelPoint end : {from, to}) {
                EXPECT_FALSE(std::abs(p.x() - end.x) <= 5 && std::abs(p.y() - end.y) <= 5);
            }
        }
    }
};

TEST_F(PaintedPlot, WithLeadFourMarkersAndTheTargetTrackToItsLaterPosition) {
    const QImage frame = PlotInMeters({"0", "5000", "90", "20", "40", "300", "25"});
    ASSERT_FALSE(dlg.m_bNoLead);
    ExpectFrozenFrame(frame, "plot_with_lead");

    // The green ring's #008C00 over the plot's pale blue shows as #008800.
    EXPECT_EQ(frame.pixel(InFrame(dlg.m_layout.own) + QPoint(0, -5)), qRgb(0x00, 0x88, 0x00));
    // The grey ring's center is white: the plot shows through.
    EXPECT_EQ(frame.pixel(InFrame(dlg.m_layout.intercept)), qRgb(216, 232, 255));
    // The target at intercept gets the pale diamond, not the burst.
    EXPECT_EQ(frame.pixel(InFrame(dlg.m_layout.targetAtIntercept) + QPoint(0, -4)),
              qRgb(0xE8 & 216, 0x80 & 232, 0x80 & 255));
    ExpectTrackClearOfMarkers(dlg.m_layout.target, dlg.m_layout.targetAtIntercept, 7.5, 0.1, 6, 7);
    ExpectTrackClearOfMarkers(dlg.m_layout.own, dlg.m_layout.intercept, 5.5, 0.5, 7, 7);
}

TEST_F(PaintedPlot, WithoutLeadThreeMarkersAndTheTracksFadeIn) {
    const QImage frame = PlotInMeters({"45", "3000", "250", "10", "30", "0", "50"});
    ASSERT_TRUE(dlg.m_bNoLead);
    ExpectFrozenFrame(frame, "plot_without_lead");

    // The orange burst at the intercept: its center pixel is #FF7F01.
    EXPECT_EQ(frame.pixel(InFrame(dlg.m_layout.intercept)),
              qRgb(0xFF & 216, 0x7F & 232, 0x01 & 255));
    // The weapon's track fades in from the plot color and reddens toward its end.
    const QPoint own = InFrame(dlg.m_layout.own);
    const QPoint hit = InFrame(dlg.m_layout.intercept);
    auto redness = [&](double t) {
        const QPoint p = own + (hit - own) * t;
        int best = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QRgb c = frame.pixel(p + QPoint(dx, dy));
                best = std::max(best, qRed(c) - qBlue(c));
            }
        }
        return best;
    };
    EXPECT_LT(redness(0.2), redness(0.5));
    EXPECT_LT(redness(0.5), redness(0.8));
    ExpectTrackClearOfMarkers(dlg.m_layout.target, dlg.m_layout.intercept, 7.5, 0.1, 6, 7);
}

TEST_F(PaintedPlot, RepaintedWithoutEraseAfterEveryCalculation) {
    Click(IDC_METERS, Qt::LeftButton);
    TypeInputs({"0", "5000", "90", "20", "40", "300", "25"});
    Key(Qt::Key_Return);
    TypeInputs({"30", "4000", "0", "30", "20", "0", "50"});
    Key(Qt::Key_Return);
    // The failure text alone: no marker colors left from the plot before.
    const QImage frame = Frame(dlg);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb c = frame.pixel(x, y);
            EXPECT_FALSE(qGreen(c) > qRed(c) + 60 || qRed(c) > qBlue(c) + 60) << x << "," << y;
        }
    }
}

} // namespace
