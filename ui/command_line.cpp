// Reading the command line: help, version, the start-up measurement and the toolkit's own options.

#include "ui/command_line.h"

#include "version.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Qt's options that take a value, and those that stand alone.
constexpr std::array<std::string_view, 14> kToolkitOptionsWithValue{
    "-platform",        "-platformpluginpath",
    "-platformtheme",   "-plugin",
    "-qwindowgeometry", "-qwindowtitle",
    "-qwindowicon",     "-style",
    "-stylesheet",      "-display",
    "-geometry",        "-name",
    "-title",           "-session"};
constexpr std::array<std::string_view, 4> kToolkitFlags{"-reverse", "-widgetcount", "-nograb",
                                                        "-sync"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            result.action = CommandLine::Action::ShowHelp;
            return result;
        }
        if (arg == "-v" || arg == "--version") {
            result.action = CommandLine::Action::ShowVersion;
            return result;
        }
        if (arg == "--quit-after-first-frame") {
            result.quitAfterFirstFrame = true;
        } else if (Contains(kToolkitOptionsWithValue, arg) && i + 1 < argc) {
            ++i;
        } else if (Contains(kToolkitFlags, arg)) {
            // passed on to Qt
        } else {
            result.action = CommandLine::Action::Fail;
            result.error = arg.starts_with('-') ? "unknown option '" + std::string(arg) + "'"
                                                : "unexpected argument '" + std::string(arg) + "'";
            return result;
        }
    }
    return result;
}

std::string HelpText(const std::string& program) {
    return "Usage: " + program +
           " [OPTION]\n"
           "Wakefin, a fire-control intercept calculator. Type the target's bearing,\n"
           "distance, heading and speed, the weapon's speed, a lead distance and an\n"
           "enable range, press Enter: Wakefin shows the course to steer, the time to\n"
           "intercept and the run before the weapon enables, and plots them.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "\n"
           "Qt's own options, such as -platform and -style, are passed on.\n";
}

std::string VersionText() {
    return std::string("wakefin ") + WAKEFIN_VERSION + "\n";
}
