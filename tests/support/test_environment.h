#pragma once

// What every windowed test program sets before the toolkit starts: the
// offscreen platform unless another is asked for, and a runtime folder of
// its own where the session has none, so the toolkit does not warn of it.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

inline void PrepareTestEnvironment() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        const char* temp = std::getenv("TMPDIR");
        const std::string dir = std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") +
                                "/wakefin-test-runtime-" + std::to_string(getuid());
        mkdir(dir.c_str(), 0700);
        chmod(dir.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
}
