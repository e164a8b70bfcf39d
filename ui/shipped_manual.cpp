// Finding the manual shipped with the program.

#include "ui/shipped_manual.h"

std::filesystem::path ShippedManual(const std::filesystem::path& program) {
    if (program.empty()) {
        return {};
    }
    const std::filesystem::path folder = program.parent_path();
    for (const std::filesystem::path& manual :
         {folder / "manual.html", folder.parent_path() / "share" / "wakefin" / "manual.html"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(manual, error)) {
            return manual;
        }
    }
    return {};
}
