// Memory over long use: Enters with changing values typed into the live
// window, each one solved and its plot painted, and how much the process's
// heap and resident size grew over them. The goal is no growth to speak of.
// MEMORY_BENCH_TRACE=1 prints the figures every thousand Enters.
#include "bench/live_calculator.h"
#include "ui/solver_app.h"

#include <QLineEdit>
#include <QTest>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The resident size now, in kilobytes.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

// Bytes handed out by malloc and not yet freed, in its arena and in blocks
// of their own (a container that keeps doubling ends up in the latter).
long HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

struct Usage {
    long heap;
    long resident;
};

Usage Now() {
    malloc_trim(0);
    return {HeapInUse(), ResidentKilobytes()};
}

// The program as it runs, with the Enters typed in place of a user: the
// application object types them once the window system and the dialog font
// are up.
class MemoryApp : public CSolverApp {
public:
    explicit MemoryApp(int enters) : m_enters(enters) {}
    BOOL InitInstance() override;
    int result = 0;

private:
    int m_enters;
};

BOOL MemoryApp::InitInstance() {
    const int enters = m_enters;
    LiveCalculator calculator;
    if (!calculator.exposed) {
        std::fprintf(stderr, "memory_bench: the window was never exposed\n");
        result = 1;
        return FALSE;
    }
    QLineEdit* bearing = calculator.Field(IDC_BEARING);
    QLineEdit* heading = calculator.Field(IDC_HEADING);
    // The values change every time, typed as a user types them over the
    // selected text: new results, a new plot, new texts.
    auto type = [](QLineEdit* edit, int value) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::number(value));
    };
    auto enter = [&](int i) {
        type(bearing, i % 360);
        type(heading, (i * 7) % 360);
        QTest::keyClick(bearing, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // A first thousand warms every cache that fills once.
    for (int i = 0; i < 1000; ++i) {
        enter(i);
    }
    const bool trace = std::getenv("MEMORY_BENCH_TRACE") != nullptr;
    const Usage before = Now();
    for (int i = 0; i < enters; ++i) {
        enter(1000 + i);
        if (trace && (i + 1) % 1000 == 0) {
            const Usage u = Now();
            std::printf("  after %d: heap %ld bytes, resident %ld kB\n", i + 1, u.heap, u.resident);
        }
    }
    const Usage after = Now();
    const double heapGrowth = static_cast<double>(after.heap - before.heap) / (1024.0 * 1024.0);
    const double residentGrowth = static_cast<double>(after.resident - before.resident) / 1024.0;
    std::printf("memory over %d Enters with changing values (after 1000 to warm up): heap "
                "%+.2f MiB (%+.0f bytes an Enter), resident %+.2f MiB (goal: under 1 MiB)%s\n",
                enters, heapGrowth, heapGrowth * 1024 * 1024 / enters, residentGrowth,
                heapGrowth < 1.0 && residentGrowth < 1.0 ? "" : "  -- above goal");
    return FALSE;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    MemoryApp app(argc > 1 ? std::atoi(argv[1]) : 10000);
    return AfxWinMain(argc, argv) != 0 ? 1 : app.result;
}
