#pragma once

// Where the manual shipped with the program lies.

#include <filesystem>

// Where the manual shipped with the program lies, found from the program's
// own file: beside it on Windows, where the zip and the installer put it,
// and in the build tree, where the build copies it; or, installed on Linux,
// in share/wakefin beside the bin folder it runs from (data the program
// needs, which a minimal system keeps, unlike share/doc). Empty when
// neither holds it.
std::filesystem::path ShippedManual(const std::filesystem::path& program);
