#include "ui/command_line.h"
#include "ui/solver_app.h"

#include "version.h"

#include <cstdio>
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
    return std::filesystem::exists(manual, error) ? CString(manual.string()) : CString();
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
    SetQuitAfterFirstFrame(command.quitAfterFirstFrame);
    theApp.m_helpFilePath = InstalledManual();
    theApp.m_appId = WAKEFIN_APP_ID;
    theApp.m_version = WAKEFIN_VERSION;
    return AfxWinMain(argc, argv);
}
