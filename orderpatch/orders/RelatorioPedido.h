#pragma once
// Building blocks of the order windows' page reports: labelled texts, data fields, rules, the
// company logo loaded once and the page footer with date and page number.
#include <QString>

#include <string>

#include "platform/report/Report.h"

namespace relatorio {

report::Item Texto(const char* nome, const QString& texto, double esquerda, double topo, double largura,
                   bool negrito = false, double tamanho = 8, report::Align alinhamento = report::Align::Left);
report::Item Campo(const char* campo, double esquerda, double topo, double largura,
                   report::Align alinhamento = report::Align::Left, bool negrito = false);
report::Item Linha(double topo, double largura, double esquerda = 0);
report::Item Sistema(const char* nome, report::ItemKind tipo, double esquerda, double topo, double largura,
                     report::Align alinhamento = report::Align::Left);
// A sum over the band's scope shown with a FormatFloat mask.
report::Item Soma(const char* campo, double esquerda, double topo, double largura, const std::string& mascara);

// Puts the current company's logo into the named image items of the report, once per window:
// `carregado` marks it loaded (the image's tag of the old reports); a failure leaves it empty.
void CarregaLogotipo(report::TReport& r, const char* item, bool& carregado);

}  // namespace relatorio
