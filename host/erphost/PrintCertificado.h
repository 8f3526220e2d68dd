#pragma once
// The certificate window's part of `erphost print`: what --set may type into the window, the
// orders' check and the report of the lots a print stamped.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/print/U_CertificadoInspecao.h"
#include "host/print/U_CertificadoInspecaoAvulsa.h"
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "platform/db/Connection.h"

namespace certificate {

// "NAME=VALUE" lines (one per --set); nullopt with `error` for a line without "=" or a name the
// window has no component or field for.
std::optional<std::vector<std::pair<std::string, std::string>>> parseSettings(const std::string& lines,
                                                                             std::string& error);
// Types the values into the window; false with `error` for a value the component cannot take.
bool applySettings(TF_CertificadoInspecao& w, const std::vector<std::pair<std::string, std::string>>& sets,
                   std::string& error);
// Empty when the orders can print on one certificate, else what is wrong.
std::string checkOrders(db::Connection& c, const std::vector<long long>& orders);
// "erphost: lots stamped C 7: ..." (or none) for the document after the run.
void reportLots(db::Connection& c, char kind, int number);

// The same for the stand-alone window: its Edit2 to Edit15 and Memo1, nothing else.
std::optional<std::vector<std::pair<std::string, std::string>>> parseStandAloneSettings(const std::string& lines,
                                                                                       std::string& error);
// Types the values (upper case into the edits, "\n" a line break of the memo).
void applyStandAloneSettings(TF_CertificadoInspecaoAvulsa& w, const std::vector<std::pair<std::string, std::string>>& sets);

// The same for the invoice certificate window: its edits, Memo1, ModeloFormulario and
// DeslocamentoColuna; false with `error` for a value its component cannot take.
std::optional<std::vector<std::pair<std::string, std::string>>> parseInvoiceSettings(const std::string& lines,
                                                                                    std::string& error);
bool applyInvoiceSettings(TF_Rel_Nota_Avulsa_Certificado_Inspecao& w,
                          const std::vector<std::pair<std::string, std::string>>& sets, std::string& error);

}  // namespace certificate
