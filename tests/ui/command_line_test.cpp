#include "ui/command_line.h"

#include "version.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "wakefin");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(ParseCommandLine, AsksForWhatTheOptionsSay) {
    using Action = CommandLine::Action;
    const struct {
        const char* name;
        std::vector<const char*> args;
        Action action;
        const char* error;
    } cases[] = {
        {"nothing", {}, Action::Run, ""},
        {"help", {"--help"}, Action::ShowHelp, ""},
        {"short_help", {"-h"}, Action::ShowHelp, ""},
        {"version", {"--version"}, Action::ShowVersion, ""},
        {"short_version", {"-v"}, Action::ShowVersion, ""},
        {"help_wins_after_toolkit_options", {"-style", "fusion", "--help"}, Action::ShowHelp, ""},
        {"toolkit_options_pass", {"-platform", "offscreen", "-reverse"}, Action::Run, ""},
        {"unknown_long", {"--frobnicate"}, Action::Fail, "unknown option '--frobnicate'"},
        {"unknown_short", {"-x"}, Action::Fail, "unknown option '-x'"},
        {"stray_argument", {"file.txt"}, Action::Fail, "unexpected argument 'file.txt'"},
        {"toolkit_option_without_value", {"-platform"}, Action::Fail, "unknown option '-platform'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine parsed = Parse(c.args);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.error, c.error);
    }
    EXPECT_TRUE(Parse({"--quit-after-first-frame"}).quitAfterFirstFrame);
    EXPECT_FALSE(Parse({}).quitAfterFirstFrame);
}

TEST(ParseCommandLine, TextsNameTheProgramAndItsVersion) {
    EXPECT_NE(HelpText("wakefin").find("Usage: wakefin [OPTION]"), std::string::npos);
    EXPECT_NE(HelpText("wakefin").find("--version"), std::string::npos);
    EXPECT_EQ(VersionText(), "wakefin " WAKEFIN_VERSION "\n");
}

} // namespace
