// The program's entry: the command line read, then the application run.

#include "platform/app.h"
#include "ui/command_line.h"
#include "ui/shipped_manual.h"
#include "ui/solver_app.h"

#include "version.h"

#include <cstdio>
#include <filesystem>

CSolverApp theApp;

namespace {

CString ManualOfThisProgram() {
    const std::string file = ProgramFile().Utf8();
    const std::u8string manual =
        ShippedManual(std::filesystem::path(std::u8string(file.begin(), file.end()))).u8string();
    return CString(std::string(manual.begin(), manual.end()));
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
    theApp.m_helpFilePath = ManualOfThisProgram();
    theApp.m_appId = WAKEFIN_APP_ID;
    theApp.m_version = WAKEFIN_VERSION;
    return AfxWinMain(argc, argv);
}
