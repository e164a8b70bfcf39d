#pragma once

// What the command line asks for.

#include <string>

// What the command line asks for. Qt's own options (-platform, -style, ...)
// are let through for the toolkit; anything else unknown is an error.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Run;
    bool quitAfterFirstFrame = false; // for start-up measurements
    std::string error;                // with Fail: what was wrong
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The texts `wakefin --help` and `wakefin --version` print.
std::string HelpText(const std::string& program);
std::string VersionText();
