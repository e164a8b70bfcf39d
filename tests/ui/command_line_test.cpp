/*
 * Checks how command-line arguments turn into an action, an error text and a flag, and how the
 * manual is looked up from the program's path. The parsing cases go through one helper that
 * supplies the program name. The manual test builds a folder tree step by step, and each
 * expectation depends on the files placed before it, so its order matters.
 */
#include "ui/command_line.h"
#include "ui/shipped_manual.h"

#include "version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

CommandLine Parse(std::vector<const char*> args) {
    // The program name takes slot 0, as in a real argv, so even an empty list gives a count of 1.
    args.insert(args.begin(), "wakefin");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(ParseCommandLine, AsksForWhatTheOptionsSay) {
    using Action = CommandLine::Action;
    // A toolkit option passes only with its value: "-platform offscreen" runs, while "-platform"
    // alone is reported as unknown.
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
    // The adjacent literals join at compile time, so WAKEFIN_VERSION must be a string literal.
    EXPECT_EQ(VersionText(), "wakefin " WAKEFIN_VERSION "\n");
}

// The manual is found where each way of installing puts it, and nowhere a
// minimal system may have dropped it.
TEST(ShippedManual, BesideTheProgramOrInItsShareFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / "shipped_manual";
    // Files left by an aborted run would make the first lookup succeed.
    fs::remove_all(root);
    const auto place = [&](const char* file) {
        // An ofstream creates no folders, so the parents must exist first.
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "<h1>Wakefin</h1>";
        return root / file;
    };
    // Only a path: no program file is created here.
    const fs::path installed = root / "usr/bin/wakefin";
    EXPECT_EQ(ShippedManual(installed), fs::path());
    place("usr/share/doc/wakefin/manual.html"); // documentation only: may be gone
    EXPECT_EQ(ShippedManual(installed), fs::path());
    fs::create_directories(root / "usr/bin/manual.html"); // a folder is no manual
    EXPECT_EQ(ShippedManual(installed), fs::path());
    // The folder made above still sits beside the program, so the lookup has to pass over it to
    // reach this file.
    const fs::path shared = place("usr/share/wakefin/manual.html");
    EXPECT_EQ(ShippedManual(installed), shared);

    const fs::path unpacked = root / "Wakefin/wakefin.exe";
    place("Wakefin/wakefin.exe");
    EXPECT_EQ(ShippedManual(unpacked), fs::path());
    const fs::path beside = place("Wakefin/manual.html");
    EXPECT_EQ(ShippedManual(unpacked), beside);
    EXPECT_EQ(ShippedManual(fs::path()), fs::path());
    fs::remove_all(root);
}

} // namespace
