#pragma once
// `erphost print LIBRARY EXPORT --select KEY[,KEY...] [--first-number N] [--preview]
//                [--format text|escp|pdf|lp] [--out FILE]`:
// prepares the host's billed-invoice window for the selected invoices and calls a print export of
// a loaded library with it.
//
// The destination is the command line's --format/--out, else the host's printer set-up in the
// settings: "printer/format" (text, escp, pdf or lp) and "printer/queue" (the CUPS queue of lp).
#include <map>
#include <string>
#include <vector>

#include "host/Host.h"

// `args` = {LIBRARY, EXPORT}; `options` = the --name value pairs ("select", "first-number",
// "format", "out"), with "preview" = "1" for --preview. Returns 0 when the export ran to its end,
// 1 when it failed or was stopped, 2 for a command line that cannot run.
int runPrintCommand(host::Host& h, const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& options);
