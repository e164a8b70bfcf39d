#include "ui/solver_app.h"

#include <cstdio>
#include <cstdlib>

CSolverApp theApp;

int main(int argc, char** argv) {
    const bool display = std::getenv("DISPLAY") != nullptr ||
                         std::getenv("WAYLAND_DISPLAY") != nullptr ||
                         std::getenv("QT_QPA_PLATFORM") != nullptr;
    if (!display) {
        std::fprintf(stderr,
                     "wakefin: no display to open the window on; run it on a virtual one with: "
                     "xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }
    QCoreApplication::setApplicationVersion(QStringLiteral(WAKEFIN_VERSION));
    return AfxWinMain(argc, argv);
}
