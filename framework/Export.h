#pragma once
// Export macros of the library frames. Every name written with one of them in a library's
// Exports.cpp is exported by that library (the build derives the linker's export list from it).

#define ERP_C_EXPORT extern "C" __attribute__((visibility("default"), used))

// void name(params) { routine(args); } — a print export forwards its arguments unchanged.
#define ERP_PRINT_EXPORT(name, routine, params, args) \
    ERP_C_EXPORT void name params { routine args; }

// A frame entry point (DBSync, LibExit, window exports): the body follows the macro.
#define ERP_FRAME_EXPORT(name, params) ERP_C_EXPORT void name params
