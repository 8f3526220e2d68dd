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

// A file run's pages go first to FILE.part-PID-N beside FILE, created new (never through a name
// planted there), which replaces FILE at the end: the print component keeps, per process, what it
// already wrote to a path, and one host process may print several times to the same file.
// startPrintFile refuses a FILE that is a folder or anything but a plain file, or a folder that
// cannot be written, before anything is drawn.
bool startPrintFile(const std::string& file, std::string& part, std::string& error);
// Puts the run's pages in place of FILE; false when there were none. An earlier run's FILE is
// removed either way. After a failed output the pages stay in the part file, said in `error`.
bool finishPrintFile(const std::string& file, const std::string& part, bool outputFailed, std::string& error);

// The pages the previews of the last runPrintCommand showed (without a display: would have shown).
int previewPagesOfLastRun();
// The preview windows the last runPrintCommand showed (a duplicate batch is one).
int previewsOfLastRun();

// What a print stopped before its end (killed) left beside FILE: each FILE.part-PID-N of a process
// no longer running, with the form numbers its pages carry, in Portuguese; "" when nothing is left.
std::string leftoverPrints(const std::string& file);

// The duplicate layouts that print raw text blocks: no preview, no PDF.
bool isRawDuplicateExport(const std::string& exportName);

// `args` = {LIBRARY, EXPORT}; `options` = the --name value pairs ("select", "first-number",
// "format", "out"; "titles" for the duplicates; "first-slip", "base-date", "bank", "titles" for
// the bank slips, which receive the print-detail window), with "preview" = "1" for --preview. Returns 0 when the export ran to its end,
// 1 when it failed or was stopped, 2 for a command line that cannot run.
int runPrintCommand(host::Host& h, const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& options);
