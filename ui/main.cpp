#include "platform/app.h"
#include "ui/command_line.h"
#include "ui/solver_app.h"

#include "version.h"

#include <cstdio>
#include <filesystem>

CSolverApp theApp;

namespace {

// The manual shipped with the program: beside it on Windows, where the zip
// and the installer put it, or, installed on Linux,
// share/doc/wakefin/manual.html beside the bin folder it runs from.
CString ShippedManual() {
    const std::string file = ProgramFile().Utf8();
    const std::filesystem::path program(std::u8string(file.begin(), file.end()));
    const std::filesystem::path places[] = {program.parent_path() / "manual.html",
                                            program.parent_path().parent_path() / "share" / "doc" /
                                                "wakefin" / "manual.html"};
    for (const std::filesystem::path& manual : places) {
        std::error_code error;
        if (!file.empty() && std::filesystem::exists(manual, error)) {
            const std::u8string name = manual.u8string();
            return CString(std::string(name.begin(), name.end()));
        }
    }
    return {};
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
    theApp.m_helpFilePath = ShippedManual();
    theApp.m_appId = WAKEFIN_APP_ID;
    theApp.m_version = WAKEFIN_VERSION;
    return AfxWinMain(argc, argv);
}
