/*
 * Places an invoice's texts at fixed rows and columns of a printed form and spreads long item
 * lists over several sheets. The layout raises linha, contagem and total on a Folhas as it prints
 * items, because the class itself never adds to contagem or total. TransportaPagina tests those
 * counters and hands a full sheet to Quebra, which prints the carried total, voids and closes the
 * sheet and opens the next one. Transporte then repeats the total there, so it has to be called
 * after a break and before the next item.
 */
#include "ledgerpatch/printing/U_Impressao_Nota_Dulvero_Comum.h"

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"
#include "platform/settings/Settings.h"

namespace dulvero {

using Rotinas::Copia;

void ImprimeCabecalho(print::TRDprint& rd, const Cabecalho& c) {
    auto imp = [&](int l, int col, const std::string& t) { rd.Imp(l, col, t, print::clNone); };
    imp(3, 130, c.numero);
    imp(3, c.marca, "X");
    imp(8, 24, Copia(c.natureza, 1, 25));
    imp(8, 50, c.codigoNatureza);
    imp(11, 24, c.cliente);
    imp(11, 101, c.documento);
    imp(11, 126, c.emissao);
    imp(13, 24, c.endereco);
    imp(13, 81, c.bairro);
    imp(13, 109, c.cep);
    imp(13, 126, Copia(c.saida, 1, 10));
    imp(15, 24, c.cidade);
    imp(15, 75, c.fone);
    imp(15, 92, c.uf);
    imp(15, 102, c.inscricao);
    // Copia counts from 1, so position 11 is the blank between date and time: the time itself
    // starts at column 127, and a date alone prints nothing here.
    imp(15, 126, Copia(c.saida, 11, 20));
}

std::string CepContinuacao(const std::string& cep) {
    // Any non-digit makes the filtered text differ, so "12345-678" comes back untouched while
    // "12345678" becomes "12345-678".
    if (Rotinas::SoNumeros(cep) != cep || Rotinas::Comprimento(cep) != 8) return cep;
    return Copia(cep, 1, 5) + "-" + Copia(cep, 6, 3);
}

std::string Percentual(const db::Field& f, const char* mascaraNula) {
    return f.IsNull() ? impressao::Formata(mascaraNula, 0) : impressao::Formata("0%", f);
}

const std::vector<Estrela> kAnulacoesSaida = {
    {41, 24, "******"}, {41, 52, "******"}, {41, 72, "******"}, {41, 94, "******"}, {41, 115, "******"},
    {43, 24, "******"}, {43, 52, "******"}, {43, 94, "******"}, {43, 115, "******"},
    {46, 24, "****************"}, {46, 95, "*******"}, {46, 114, "********"},
    {48, 24, "****************"}, {48, 81, "*******"}, {48, 114, "*********"},
    {50, 30, "***"}, {50, 46, "*****"}, {50, 102, "*******"}, {50, 119, "*******"},
};
const std::vector<Estrela> kAnulacoesAvulsa = {
    {41, 24, "******"}, {41, 52, "******"}, {41, 72, "******"}, {41, 94, "******"}, {41, 115, "******"},
    {43, 24, "******"}, {43, 52, "******"}, {43, 94, "******"}, {43, 115, "******"},
    {46, 24, "****************"}, {46, 95, "***"}, {46, 114, "********"},
    {48, 24, "****************"}, {48, 81, "*******"}, {48, 114, "*********"},
    {50, 30, "***"}, {50, 46, "*****"}, {50, 83, "*******"}, {50, 102, "*******"}, {50, 119, "*******"},
};
const std::vector<Estrela> kAnulacoesDevolucao = {
    {41, 24, "******"}, {41, 52, "******"}, {41, 72, "******"}, {41, 94, "******"}, {41, 114, "******"},
    {43, 24, "******"}, {43, 52, "******"}, {43, 94, "******"}, {43, 114, "******"},
    {46, 24, "****************"}, {46, 109, "***"}, {46, 114, "********"},
    {48, 24, "****************"}, {48, 81, "*******"}, {48, 114, "*********"},
    {50, 30, "***"}, {50, 46, "*****"}, {50, 102, "*******"}, {50, 119, "*******"},
};

void Anula(print::TRDprint& rd, const std::vector<Estrela>& anulacoes) {
    for (const Estrela& e : anulacoes) rd.Imp(e.linha, e.coluna, e.texto, print::clNone);
}

void ImprimeRodape(print::TRDprint& rd, const std::string& numero, bool marca) {
    if (marca) rd.Imp(50, 64, "DIVERSAS", print::clNone);
    rd.Imp(53, 78, "CODIGO DO POSTO FISCAL: " + settings::value("notas/posto_fiscal_dulvero"), print::clNone);
    rd.Imp(64, 124, numero, print::clNone);
}

void Folhas::TransportaPagina() {
    // With limite 20 the first sheet breaks at 20 counted lines and a sheet opened by a carried
    // line at 19, since that line uses a row without being counted. An invoice short enough to fit
    // never breaks, however full the sheet is.
    if (contagem < c_.limite - transportado_ || c_.linhasNota <= (c_.semQuebra ? c_.semQuebra : c_.limite)) return;
    Quebra();
}

void Folhas::Quebra() {
    transporte_ = true;
    ++linha;
    rd_.Imp(linha, 32, "A TRANSPORTAR....    " + impressao::Formata("##,###,##0.00", total), print::clNone);
    if (c_.folhas == 0) return;  // no sheet change left: the carried line follows on this sheet
    if (c_.folhas > 0) --c_.folhas;
    // Voids and footer belong to the closing sheet, so they must go out before Novapagina, and the
    // header after it. anulacoes is dereferenced unchecked and must not be null; the two callbacks
    // may be empty.
    Anula(rd_, *c_.anulacoes);
    if (c_.rodape) c_.rodape();
    rd_.Novapagina();
    ++folhas;
    if (c_.cabecalho) c_.cabecalho();
    linha = 18;
    contagem = 0;
}

void Folhas::Transporte() {
    // With a total of 0 nothing prints and the break stays pending, so a later call can still
    // print the line.
    if (!transporte_ || total == 0) return;
    rd_.Imp(linha, 32, "DE TRANSPORTE .....  " + impressao::Formata("###,###,##0.00", total), print::clNone);
    transportado_ = 1;
    transporte_ = false;
    ++linha;
}

}  // namespace dulvero
