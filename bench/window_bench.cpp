// The window's costs, offscreen: start-up to the first painted frame beside
// the toolkit's own floor, Enter to the repainted plot, and the track
// renderer's throughput into a memory device context.
#include "bench/live_calculator.h"
#include "bench/ratio_reporter.h"
#include "platform/app.h"
#include "plot/tapered_line.h"
#include "plot/tapered_line_dc.h"
#include "res/resource_ids.h"
#include "tests/support/screen_picture.h"
#include "ui/solver_app.h"
#include "ui/solver_dlg.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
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
    ShowAndPaint(WindowMadeBy([&] { dialog.Create(); }));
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

// Enters pressed before each measurement.
constexpr int kWarmUpEnters = 4;

// Enter in a field to the plot frame painted again on the exposed window.
// The heading goes 90, 60, 90, ... so that every Enter changes the results
// and the plot; the run fails if the plot's pixels did not change. Enter is
// pressed in the field just changed, as a user does and as the floor does.
void BM_EnterToRepaintedFrame(benchmark::State& state) {
    LiveCalculator calculator;
    if (!calculator.exposed) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    CSolverDlg& dialog = calculator.dialog;
    QWidget* window = calculator.window;
    QLineEdit* heading = calculator.Field(IDC_HEADING);
    const QRect frame = ControlPlace(dialog, IDC_PLOT_FRAME);
    const QString headings[] = {QStringLiteral("90"), QStringLiteral("60")};
    int n = 0;
    auto press = [&] {
        heading->setText(headings[n++ % 2]);
        QTest::keyClick(heading, Qt::Key_Return);
        dialog.UpdateWindow();
    };
    auto enter = [&]() __attribute__((noinline)) {
        press();
    }; // named in profiles: one an Enter
    // A new window's first Enters fill the toolkit's caches (glyphs, layouts);
    // they are left out of what is measured, here and in the floor.
    for (int i = 0; i < kWarmUpEnters; ++i) {
        press();
    }
    for (auto _ : state) {
        enter();
    }
    enter();
    const QImage one = StorePicture(window, frame);
    enter();
    if (StorePicture(window, frame) == one) {
        state.SkipWithError("the plot's pixels did not change");
    }
}
BENCHMARK(BM_EnterToRepaintedFrame)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The floor: a bare dialog of the same size with a field and a frame that
// Enter repaints with two lines, changing as the calculator's do.
class TwoLineFrame : public QWidget {
public:
    using QWidget::QWidget;
    int turn = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(216, 232, 255));
        painter.setPen(QPen(Qt::red, 3));
        painter.drawLine(20, 150, turn % 2 ? 150 : 170, 20);
        painter.setPen(QPen(Qt::blue, 5));
        painter.drawLine(170, 150, turn % 2 ? 40 : 60, 30);
    }
};

// A bare dialog that shows the background picture, as the calculator does.
class PictureDialog : public QDialog {
public:
    explicit PictureDialog(bool picture)
        : m_background(picture ? QImage(qApp->devicePixelRatio() > 1.0
                                            ? QStringLiteral(":/res/bitmap_135@2x.bmp")
                                            : QStringLiteral(":/res/bitmap_135.bmp"),
                                        "BMP")
                                     .convertToFormat(QImage::Format_RGB32)
                               : QImage()) {}
    const QImage& Background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (m_background.isNull()) {
            QDialog::paintEvent(event);
            return;
        }
        // Stretched to the window once; each pass then only copies it.
        const QSize pixels = size() * devicePixelRatio();
        if (m_stretched.size() != pixels) {
            m_stretched = m_background.scaled(pixels);
            m_stretched.setDevicePixelRatio(devicePixelRatio());
        }
        QPainter painter(this);
        painter.drawImage(0, 0, m_stretched);
    }

private:
    QImage m_background;
    QImage m_stretched;
};

// state.range(0) read-only result fields beside it take new texts on each
// Enter too: with 3, the floor of what the calculator must show after Enter
// (three results and the plot), with the toolkit's own fields. With
// state.range(1) set, the dialog and the results show the background
// picture as the calculator's do (the fields' backgrounds tiled from the
// picture): the same output on the screen, done the plainest way.
void BM_BareEnterToRepaintedFrame(benchmark::State& state) {
    PictureDialog dialog(state.range(1) != 0);
    dialog.setFixedSize(419, 335);
    auto* field = new QLineEdit(&dialog);
    field->setGeometry(100, 10, 60, 22);
    auto* frame = new TwoLineFrame(&dialog);
    frame->setGeometry(219, 14, 190, 180);
    std::vector<QLineEdit*> results;
    for (int i = 0; i < state.range(0); ++i) {
        auto* result = new QLineEdit(&dialog);
        result->setReadOnly(true);
        result->setGeometry(298, 203 + 31 * i, 60, 23);
        if (!dialog.Background().isNull()) {
            QPalette palette = result->palette();
            palette.setBrush(QPalette::Base, QBrush(dialog.Background()));
            palette.setColor(QPalette::Text, Qt::black);
            result->setPalette(palette);
        }
        results.push_back(result);
    }
    const QString resultTexts[2][3] = {
        {QStringLiteral("18"), QStringLiteral("5:31"), QStringLiteral("3725")},
        {QStringLiteral("24"), QStringLiteral("6:02"), QStringLiteral("4100")}};
    QObject::connect(field, &QLineEdit::returnPressed, frame, [&] {
        ++frame->turn;
        for (std::size_t i = 0; i < results.size(); ++i) {
            results[i]->setText(resultTexts[frame->turn % 2][i]);
        }
        frame->repaint(); // paints the results' fields too, in the same pass
    });
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    field->setFocus();
    const QString texts[] = {QStringLiteral("90"), QStringLiteral("60")};
    int n = 0;
    auto press = [&] {
        field->setText(texts[n++ % 2]);
        QTest::keyClick(field, Qt::Key_Return);
    };
    auto enter = [&]() __attribute__((noinline)) {
        press();
    }; // named in profiles: one an Enter
    for (int i = 0; i < kWarmUpEnters; ++i) {
        press();
    }
    for (auto _ : state) {
        enter();
    }
    enter();
    const QImage one = StorePicture(&dialog, frame->geometry());
    enter();
    if (StorePicture(&dialog, frame->geometry()) == one) {
        state.SkipWithError("the frame's pixels did not change");
    }
}
BENCHMARK(BM_BareEnterToRepaintedFrame)
    ->Args({0, 0})
    ->Args({3, 0})
    ->Args({3, 1})
    ->MeasureProcessCPUTime()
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

// One pixel of the line as the renderer stores it: where in the surface's
// words, and the word.
struct StoredWord {
    std::ptrdiff_t offset;
    std::uint32_t word;
};

// The same line's words, in the order the renderer stores them, recorded
// through a sink that takes the surface's own words.
std::vector<StoredWord> BenchmarkLineWords(CDC& dc) {
    struct Recorder {
        CDC::DeviceRows rows;
        std::vector<StoredWord> words;
        static std::uint32_t Word(COLORREF c) { return CDC::DeviceRows::Word(c); }
        void SetWord(int x, int y, std::uint32_t word) {
            words.push_back({y * rows.wordsPerRow + x, word});
        }
    } recorder{dc.DevicePixels(), {}};
    RenderTaperedLine(recorder, 300, 120, 330, 40, 5.5, 0.5, RGB(216, 232, 255), RGB(255, 0, 0),
                      RGB(216, 232, 255), 7, 7);
    return recorder.words;
}

// The renderer's floor: its own words for the same line, stored straight
// into the same surface, nothing worked out. A call of its own, as the
// renderer is, and so that a profile counts it.
[[gnu::noinline]] void StoreWords(CDC& dc, const std::vector<StoredWord>& words) {
    std::uint32_t* const surface = dc.DevicePixels().words;
    for (const StoredWord& w : words) {
        surface[w.offset] = w.word;
    }
}

// The renderer's own arithmetic for the same line without a single store:
// each word it would write folded into a sum, so that every phase still
// runs. What the renderer costs beyond this is its stores.
std::uint32_t SumTaperedLineWords(CDC& dc) {
    struct Summer {
        CDC::DeviceRows rows;
        std::uint32_t sum = 0;
        static std::uint32_t Word(COLORREF c) { return CDC::DeviceRows::Word(c); }
        void SetWord(int x, int y, std::uint32_t word) {
            sum += word ^ static_cast<std::uint32_t>(y * rows.wordsPerRow + x);
        }
    } summer{dc.DevicePixels()};
    RenderTaperedLine(summer, 300, 120, 330, 40, 5.5, 0.5, RGB(216, 232, 255), RGB(255, 0, 0),
                      RGB(216, 232, 255), 7, 7);
    return summer.sum;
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

void BM_RawWordStores(benchmark::State& state) {
    MemoryContext memory;
    const auto words = BenchmarkLineWords(memory.dc);
    for (auto _ : state) {
        StoreWords(memory.dc, words);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
}
BENCHMARK(BM_RawWordStores);

// The renderer against its floor in alternating batches a millisecond apart.
// These machines change speed during a run, by up to 2x and not alike for
// every kind of work; two runs seconds apart can catch different speeds,
// while both halves of a pair meet the same one. Prints the median of the
// pairs' ratios and the middle 80 % of them.
void PrintPairedRendererRatio(double goal) {
    MemoryContext memory;
    const auto words = BenchmarkLineWords(memory.dc);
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
    std::vector<double> arithmeticRatios;
    std::vector<double> rendererNs;
    std::vector<double> floorNs;
    std::uint32_t sums = 0;
    const auto renderer = [&] { DrawBenchmarkLine(memory.dc); };
    const auto arithmetic = [&] { sums += SumTaperedLineWords(memory.dc); };
    const auto floor = [&] { StoreWords(memory.dc, words); };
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
        const double arithmeticSeconds = time(arithmetic);
        ratios.push_back(rendererSeconds / floorSeconds);
        arithmeticRatios.push_back(arithmeticSeconds / floorSeconds);
        rendererNs.push_back(rendererSeconds * 1e9 / kBatch);
        floorNs.push_back(floorSeconds * 1e9 / kBatch);
    }
    benchmark::DoNotOptimize(sums);
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::sort(ratios.begin(), ratios.end());
    const double ratio = median(ratios);
    std::printf("BM_DrawTaperedLine against BM_RawWordStores in %d alternating batches: "
                "%.0f ns against %.0f ns a call (medians); median ratio %.2f, middle 80%% "
                "%.2f-%.2f (goal <= %.2f)%s\n",
                kPairs, median(rendererNs), median(floorNs), ratio, ratios[ratios.size() / 10],
                ratios[ratios.size() * 9 / 10], goal, ratio <= goal ? "" : "  -- above goal");
    std::printf("  its arithmetic alone, every word summed instead of stored, against the same "
                "stores: median ratio %.2f\n",
                median(arithmeticRatios));
}

} // namespace

// The program as it runs, with the benchmarks in place of its window: the
// application object runs them once the window system and the dialog font
// are up.
class BenchmarkApp : public CSolverApp {
public:
    BOOL InitInstance() override;
};

BOOL BenchmarkApp::InitInstance() {
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Inside one process, for diagnosis; the start-up a user meets is
    // startup_bench's.
    reporter.PrintRatio("BM_StartUpSolverDialog/iterations:40",
                        "BM_StartUpBareDialog/iterations:40", 0.0);
    // The goal's floor shows what the calculator shows after Enter: the plot
    // and three results, on the background picture. The two lesser floors,
    // without the picture and without the results, show what each part costs.
    reporter.PrintRatio("BM_EnterToRepaintedFrame/repeats:5/process_time_median",
                        "BM_BareEnterToRepaintedFrame/3/1/repeats:5/process_time_median", 1.1);
    reporter.PrintRatio("BM_EnterToRepaintedFrame/repeats:5/process_time_median",
                        "BM_BareEnterToRepaintedFrame/3/0/repeats:5/process_time_median", 0.0);
    reporter.PrintRatio("BM_EnterToRepaintedFrame/repeats:5/process_time_median",
                        "BM_BareEnterToRepaintedFrame/0/0/repeats:5/process_time_median", 0.0);
    // Whole runs seconds apart, for reference: the host may change speed
    // between them, so the goal is on the paired figure.
    reporter.PrintRatio("BM_DrawTaperedLine", "BM_RawWordStores", 0.0);
    // (A profile of the renderer leaves the pairs out: WAKEFIN_UNPAIRED=1.)
    if (reporter.Ran("BM_DrawTaperedLine") && std::getenv("WAKEFIN_UNPAIRED") == nullptr) {
        PrintPairedRendererRatio(3.0);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf(
        "goals: Enter to repainted frame within 1.1x a bare dialog on the background picture "
        "repainting two lines and three results; the renderer within "
        "3x raw stores of its own words (paired ratio above); the whole process: startup_bench\n");
    return FALSE;
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    BenchmarkApp app;
    const int result = AfxWinMain(argc, argv);
    benchmark::Shutdown();
    return result;
}
