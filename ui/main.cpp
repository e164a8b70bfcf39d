#include "ui/solver_app.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

CSolverApp theApp;

int main(int argc, char** argv) {
    // Start-up measurements close the window at its first frame.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quit-after-first-frame") == 0) {
            AfxSetQuitAfterFirstFrame(true);
        }
    }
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
