#include "ui/command_line.h"
#include "ui/solver_app.h"

#include "version.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

CSolverApp theApp;

namespace {

// The manual installed with the program: share/doc/wakefin/manual.html
// beside the bin folder the program runs from.
CString InstalledManual() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::filesystem::path manual =
        program.parent_path().parent_path() / "share" / "doc" / "wakefin" / "manual.html";
    return std::filesystem::exists(manual, error) ? QString::fromStdString(manual.string())
                                                  : QString();
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine command = ParseCommandLine(argc, argv);
    switch (command.action) {
    case CommandLine::Action::ShowHelp:
        std::fputs(HelpText("wakefin").c_str(), stdout);
        return 0;
    case CommandLine::Action::ShowVersion:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Fail:
        std::fprintf(stderr, "wakefin: %s\nTry 'wakefin --help' for more information.\n",
                     command.error.c_str());
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    AfxSetQuitAfterFirstFrame(command.quitAfterFirstFrame);
    theApp.m_pszHelpFilePath = InstalledManual();
    // An empty variable names no display either.
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    const bool display = set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
    if (!display) {
        // A command that works from wherever the user stands: a program found
        // on the PATH by name, any other by its absolute path.
        const QString invoked = QString::fromLocal8Bit(argv[0]);
        const std::string program =
            (invoked.contains(QLatin1Char('/')) ? QFileInfo(invoked).absoluteFilePath() : invoked)
                .toStdString();
        std::fprintf(stderr,
                     "wakefin: no display to open the window on; run it on a virtual one with: "
                     "xvfb-run -a %s\n",
                     program.c_str());
        return 1;
    }
    QCoreApplication::setApplicationVersion(QStringLiteral(WAKEFIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(WAKEFIN_APP_ID));
    return AfxWinMain(argc, argv);
}
