// The window's costs, offscreen: start-up to the first painted frame beside
// the toolkit's own floor, Enter to the repainted plot, and the track
// renderer's throughput into a memory device context.
#include "bench/ratio_reporter.h"
#include "platform/app.h"
#include "plot/tapered_line.h"
#include "plot/tapered_line_dc.h"
#include "res/resource_ids.h"
#include "ui/solver_app.h"
#include "ui/solver_dlg.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace wakefin;

namespace {

// Shown, and painted as a shown window is: into the toolkit's backing store,
// once the window system has exposed it.
void ShowAndPaint(QWidget* window) {
    window->show();
    QCoreApplication::processEvents();
}

void OpenSolverDialogOnce() {
    CSolverDlg dialog;
    dialog.Create();
    ShowAndPaint(dialog.Widget());
    dialog.DestroyWindow();
}

void OpenBareDialogOnce() {
    auto* dialog = new QDialog;
    dialog->setFixedSize(419, 335);
    for (int i = 0; i < 36; ++i) {
        QWidget* child =
            i % 3 == 0   ? static_cast<QWidget*>(new QLabel(QStringLiteral("Label:"), dialog))
            : i % 3 == 1 ? static_cast<QWidget*>(new QLineEdit(dialog))
                         : static_cast<QWidget*>(new QPushButton(QStringLiteral("Button"), dialog));
        child->setGeometry((i % 4) * 100, (i / 4) * 35, 90, 22);
    }
    ShowAndPaint(dialog);
    delete dialog;
}

// Both start warm: fonts, style and the decoded pictures are loaded once per
// process, so whichever ran first would otherwise pay for both.
void WarmUp() {
    static const bool warm = [] {
        OpenSolverDialogOnce();
        OpenBareDialogOnce();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }();
    (void)warm;
}

// Construction to the first painted frame of the calculator dialog (window
// destruction included).
void BM_StartUpSolverDialog(benchmark::State& state) {
    WarmUp();
    for (auto _ : state) {
        OpenSolverDialogOnce();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_StartUpSolverDialog)->Unit(benchmark::kMillisecond)->Iterations(40);

// The toolkit's floor: a bare dialog with as many plain child widgets, built
// the simplest way.
void BM_StartUpBareDialog(benchmark::State& state) {
    WarmUp();
    for (auto _ : state) {
        OpenBareDialogOnce();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_StartUpBareDialog)->Unit(benchmark::kMillisecond)->Iterations(40);

// Enter in a field to the plot frame painted again.
void BM_EnterToRepaintedFrame(benchmark::State& state) {
    CSolverDlg dialog;
    dialog.Create();
    AfxGetApp()->m_pMainWnd = &dialog;
    dialog.Widget()->show();
    QWidget* bearing = dialog.GetDlgItem(IDC_BEARING)->Widget();
    qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_LEAD_DISTANCE)->Widget())
        ->setText(QStringLiteral("300"));
    qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_WEAPON_SPEED)->Widget())
        ->setText(QStringLiteral("40"));
    qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_TARGET_SPEED)->Widget())
        ->setText(QStringLiteral("20"));
    qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_HEADING)->Widget())
        ->setText(QStringLiteral("90"));
    bearing->setFocus();
    dialog.Widget()->grab();
    for (auto _ : state) {
        QTest::keyClick(bearing, Qt::Key_Return);
        dialog.UpdateWindow();
    }
    AfxGetApp()->m_pMainWnd = nullptr;
}
BENCHMARK(BM_EnterToRepaintedFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A memory context on a picture of the window's size.
struct MemoryContext {
    MemoryContext() {
        bitmap.CreateBitmap(419, 335);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
    }
    CBitmap bitmap;
    CDC dc;
};

// Called through a pointer the optimiser cannot see through, as the plot
// calls it with lines of its own: the renderer is measured for any line, not
// compiled for this one.
decltype(&DrawTaperedLine) volatile g_drawTaperedLine = DrawTaperedLine;

// The weapon track of the plot, 271 pixels.
void DrawBenchmarkLine(CDC& dc) {
    g_drawTaperedLine(&dc, 300, 120, 330, 40, 5.5, 0.5, RGB(216, 232, 255), RGB(255, 0, 0),
                      RGB(216, 232, 255), 7, 7);
}

// The same pixels in the same colors, as the renderer hands them out.
std::vector<std::pair<QPoint, COLORREF>> BenchmarkLinePixels() {
    struct Recorder {
        std::vector<std::pair<QPoint, COLORREF>> pixels;
        void SetPixelV(int x, int y, COLORREF c) { pixels.push_back({QPoint(x, y), c}); }
    } recorder;
    RenderTaperedLine(recorder, 300, 120, 330, 40, 5.5, 0.5, RGB(216, 232, 255), RGB(255, 0, 0),
                      RGB(216, 232, 255), 7, 7);
    return recorder.pixels;
}

// The renderer's floor: those pixels written through the same device context
// in a plain loop.
void WritePixels(CDC& dc, const std::vector<std::pair<QPoint, COLORREF>>& pixels) {
    for (const auto& [at, color] : pixels) {
        dc.SetPixelV(at.x(), at.y(), color);
    }
}

void BM_DrawTaperedLine(benchmark::State& state) {
    MemoryContext memory;
    for (auto _ : state) {
        DrawBenchmarkLine(memory.dc);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 271);
}
BENCHMARK(BM_DrawTaperedLine);

void BM_PlainPixelLoop(benchmark::State& state) {
    const auto pixels = BenchmarkLinePixels();
    MemoryContext memory;
    for (auto _ : state) {
        WritePixels(memory.dc, pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size()));
}
BENCHMARK(BM_PlainPixelLoop);

// The renderer against its floor in alternating batches a millisecond apart.
// These machines change speed during a run, by up to 2x and not alike for
// every kind of work; two runs seconds apart can catch different speeds,
// while both halves of a pair meet the same one. Prints the median of the
// pairs' ratios and the middle 80 % of them.
void PrintPairedRendererRatio(double goal) {
    MemoryContext memory;
    const auto pixels = BenchmarkLinePixels();
    constexpr int kBatch = 1000;
    constexpr int kPairs = 301;
    using Clock = std::chrono::steady_clock;
    const auto time = [](auto&& work) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            work();
            benchmark::ClobberMemory();
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<double> ratios;
    std::vector<double> rendererNs;
    std::vector<double> floorNs;
    const auto renderer = [&] { DrawBenchmarkLine(memory.dc); };
    const auto floor = [&] { WritePixels(memory.dc, pixels); };
    for (int pair = 0; pair < kPairs; ++pair) {
        // Each side goes first in every other pair.
        double rendererSeconds = 0.0;
        double floorSeconds = 0.0;
        if (pair % 2 == 0) {
            rendererSeconds = time(renderer);
            floorSeconds = time(floor);
        } else {
            floorSeconds = time(floor);
            rendererSeconds = time(renderer);
        }
        ratios.push_back(rendererSeconds / floorSeconds);
        rendererNs.push_back(rendererSeconds * 1e9 / kBatch);
        floorNs.push_back(floorSeconds * 1e9 / kBatch);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::sort(ratios.begin(), ratios.end());
    const double ratio = median(ratios);
    std::printf("BM_DrawTaperedLine against BM_PlainPixelLoop in %d alternating batches: "
                "%.0f ns against %.0f ns a call (medians); median ratio %.2f, middle 80%% "
                "%.2f-%.2f (goal <= %.2f)%s\n",
                kPairs, median(rendererNs), median(floorNs), ratio, ratios[ratios.size() / 10],
                ratios[ratios.size() * 9 / 10], goal, ratio <= goal ? "" : "  -- above goal");
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformApplication application(argc, argv);
    InstallDialogFont();
    CSolverApp app;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Inside one process, for diagnosis; the start-up a user meets is
    // startup_bench's.
    reporter.PrintRatio("BM_StartUpSolverDialog/iterations:40",
                        "BM_StartUpBareDialog/iterations:40", 0.0);
    // Whole runs seconds apart, for reference: the host may change speed
    // between them, so the goal is on the paired figure.
    reporter.PrintRatio("BM_DrawTaperedLine", "BM_PlainPixelLoop", 0.0);
    PrintPairedRendererRatio(2.0);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("goals: Enter to repainted frame under 1 ms (median above); the renderer within "
                "2x the plain pixel loop (paired ratio above); the whole process: startup_bench\n");
    benchmark::Shutdown();
    return 0;
}
