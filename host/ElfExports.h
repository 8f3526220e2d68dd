#pragma once
// The names a shared library exports (defined, global or weak, default-visibility functions and
// objects of its dynamic symbol table), read from the file of a loaded library.
#include <string>
#include <vector>

namespace host {

// Path of the file behind a handle returned by dlopen.
std::string libraryPath(void* dlHandle);

// Sorted export names of an ELF shared object; throws std::runtime_error when the file is not one.
std::vector<std::string> exportedNames(const std::string& path);

}  // namespace host
