/*
 * Prints a stand-alone invoice from a Mapa that holds the form's positions, cuts and switches, so
 * that one engine can serve several layouts. Imprime fills in a FormularioAvulso and hands it to
 * the common run, which gets ImprimeNota as its callback for a note. ImprimeNota prints the
 * heading, lets FolhasOrcadas give out the item rows and break the sheets, and fills the value
 * boxes at the end. Sheets that continue get stars in those boxes, and the real values appear only
 * on the last.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Murlane.h"

#include <algorithm>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "platform/db/DisplayFormat.h"

namespace avulsa::murlane {

namespace {

using impressao::Formata;
using Rotinas::Copia;
using Rotinas::PreencheEsquerda;

constexpr int kPedacosDescricao = 5;

// Holds references only, so it must not outlive the map and the note it was made from; ImprimeNota
// creates one per note.
struct Impressao {
    const Mapa& m;
    NotaAvulsa& n;

    // The map decides whether fonts are used at all; without them the requested font is ignored.
    void Texto(Posicao p, const std::string& t, print::TFonte fonte) const {
        if (m.fontes) n.rd.ImpF(p.linha, p.coluna, t, fonte);
        else n.rd.Imp(p.linha, p.coluna, t);
    }
    void Cabecalho(const std::string& t, Posicao p) const { Texto(p, t, print::normal); }

    // The form number: Murlane cuts a longer number to its last six digits (printed plain).
    void Numero(Posicao p) const {
        if (m.seisDigitos && impressao::TextoNumero(n.numero).size() > 6)
            n.rd.Imp(p.linha, p.coluna, impressao::NumeroSeisDigitos(n.numero, true));
        else
            Cabecalho(n.NumeroFormulario(), p);
    }

    std::string Inscricao() const {
        return impressao::RegistroInscricao(n.Texto("INSCRICAO_ESTADUAL_CLIENTE"), n.Texto("TIPO_PESSOA"),
                                            n.Texto("UF_CLIENTE"));
    }

    // Runs again for each new sheet of the note, through the page-break callback in ImprimeNota.
    void ImprimeCabecalho() const {
        Cabecalho("XX", m.xx);
        Numero(m.numero);
        const std::string codigo = n.Texto("CODIGO_NATUREZA_OPERACAO");
        // The cut keeps the text clear of the code box: on Murlane's map it starts at column 2 and
        // the code stands at 30, so 25 characters end at 26 and 28 would end at 29.
        Cabecalho(m.naturezaComCodigo ? Copia(codigo + "-" + n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25)
                                      : Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 28),
                  m.natureza);
        Cabecalho(codigo, m.codigoNatureza);
        Cabecalho(n.Texto("NOME_CLIENTE"), m.nome);
        Cabecalho(n.documento, m.documento);
        Cabecalho(n.Texto("DATA_EMISSAO"), m.emissao);
        Cabecalho(n.Texto("ENDERECO_CLIENTE"), m.endereco);
        Cabecalho(n.Texto("BAIRRO_CLIENTE"), m.bairro);
        Cabecalho(n.Texto("CEP_CLIENTE"), m.cep);
        Cabecalho(n.Texto("DATA_SAIDA"), m.saida);
        Cabecalho(n.Texto("CIDADE_CLIENTE"), m.cidade);
        Cabecalho(n.Texto("FONE_CLIENTE"), m.fone);
        Cabecalho(n.Texto("UF_CLIENTE"), m.uf);
        Cabecalho(Inscricao(), m.inscricao);
        // This is the server's time at printing, not a field of the note, and it is read again for
        // each sheet.
        if (m.horaSaida) n.rd.Imp(m.hora.linha, m.hora.coluna, db::formatDateTime("hh:nn", U_MERIX::DataHoraServidor()));
    }

    // The value boxes of the totals and carrier blocks: the invoice's values, or stars on a sheet
    // that continues.
    void Quadros(bool estrelas) const {
        const char* mt = "###,###,##0.00";
        const std::string totais[2][5] = {
            {n.Formata(mt, "BASE_ICMS"), n.Formata(mt, "IMPOSTO_ICMS"), "0,00", "0,00", n.Formata(mt, "TOTAL_PRODUTOS")},
            {n.Formata(mt, "FRETE"), "0,00", n.Formata(mt, "DESPESAS_ACESSORIAS"), n.Formata(mt, "VALOR_TOTAL_IPI"),
             n.Formata(mt, "VALOR_TOTAL")}};
        // Boxes are two rows apart: with linhaTotais 41 they fall on rows 41 and 43.
        for (int l = 0; l < 2; ++l)
            for (int c = 0; c < 5; ++c)
                Cabecalho(estrelas ? "******" : totais[l][c], {m.linhaTotais + 2 * l, m.colunasTotais[c]});
        std::string cidade = n.Texto("CIDADE_TRANSPORTADORA");
        // Zero means no cut; Murlane's 18 characters from column 48 end at 65, before the state at
        // 71.
        if (m.cortaCidadeTransportadora) cidade = Copia(cidade, 1, m.cortaCidadeTransportadora);
        const std::string transportadora[3][4] = {
            {n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"), n.Texto("TIPO_FRETE"), n.Texto("PLACA_VEICULO"),
             n.Texto("CGC_TRANSPORTADORA")},
            {n.Texto("ENDERECO_TRANSPORTADORA"), cidade, n.Texto("UF_TRANSPORTADORA"), n.Texto("INSCRICAO_ESTADUAL_TRANSP")},
            {n.Texto("QUANTIDADE_VOLUMES"), n.Texto("ESPECIE_VOLUMES"), n.Formata("###.000", "PESO_BRUTO"),
             n.Formata("###.000", "PESO_LIQUIDO")}};
        // Number of stars for each box, in the same order as the values above and the columns in
        // the map; the three tables have to change together.
        const int tamanhos[3][4] = {{16, 2, 8, 8}, {16, 16, 3, 9}, {3, 5, 7, 7}};
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 4; ++c)
                Cabecalho(estrelas ? std::string(std::size_t(tamanhos[l][c]), '*') : transportadora[l][c],
                          {m.linhaTransportadora + 2 * l, m.colunasTransportadora[l][c]});
    }
};

// Both the row count and the printing take the text from here, so the two agree on its length.
std::string Descricao(db::Query& itens) {
    return U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(itens.FieldByName("DESCRICAO").AsString()));
}

// Rounds up to pieces of 40 characters and keeps the result between 1 and 5: an empty text still
// takes one row, 41 characters take two, and 250 give 7, limited to 5, so 200 characters are
// printed.
int Pedacos(const std::string& descricao) {
    const int n = (Rotinas::Comprimento(descricao) + 39) / 40;
    return std::clamp(n, 1, kPedacosDescricao);
}

void ImprimeNota(const Mapa& m, NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    const Impressao p{m, n};
    p.ImprimeCabecalho();

    db::Query itens;
    AbrePorNota(itens, ConsultaItens({.soItens = true}), "SEQ_NOTA", n.Chave());
    // The callback closes the full sheet before opening the next: stars and the number on the stub
    // must be printed before Novapagina, because afterwards they would land on the new sheet.
    FolhasOrcadas folhas(rd, {m.capacidade, m.linhaInicial, {28, "A TRANSPORTAR....    ", "##,###,##0.00"},
                              {10, "DE TRANSPORTE .....  ", "###,###,##0.00"},
                              [&] {
                                  p.Quadros(true);
                                  p.Numero({m.linhaCanhoto, 86});
                                  rd.Novapagina();
                                  p.ImprimeCabecalho();
                              },
                              true});
    // Every line the invoice prints, continuation lines included: they all take a row.
    folhas.contagem = 0;
    // A first pass over the items, so that the count is complete before any row is asked for. It
    // must match the ProximaLinha calls below: descriptions of 30, 95 and 0 characters count 1+3+1
    // = 5.
    for (itens.First(); !itens.Eof(); itens.Next()) folhas.contagem += Pedacos(Descricao(itens));
    auto item = [&](int r, int coluna, const std::string& texto) {
        if (m.fontes) rd.ImpF(r, coluna, texto, print::comp12);
        else rd.Imp(r, coluna, texto);
    };
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const int r = folhas.ProximaLinha();
        const db::Field& codigo = itens.FieldByName("CODIGO_PRODUTO");
        // An item without a product code leaves the column blank.
        if (!codigo.IsNull()) item(r, m.cCodigo, PreencheEsquerda(Formata("#####", codigo), 5));
        item(r, m.cSituacao, itens.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        item(r, m.cUnidade, Copia(itens.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        item(r, m.cQuantidade, PreencheEsquerda(Formata("00#.###", itens.FieldByName("QUANTIDADE")), 7));
        item(r, m.cPeso, PreencheEsquerda(Formata(m.mascaraPeso, itens.FieldByName("PESO")), 6));
        item(r, m.cUnitario, PreencheEsquerda(Formata("###,##0.00", itens.FieldByName("VALOR_UNITARIO")), 8));
        item(r, m.cTotal, PreencheEsquerda(Formata("###,###,##0.00", itens.FieldByName("VALOR_TOTAL")), 10));
        item(r, m.cIcms, Formata("#0", itens.FieldByName("ICMS")));
        // Added after the item's own row was obtained and before its continuation rows, so the
        // total already includes the item when one of those asks for a row.
        folhas.total += itens.FieldByName("VALOR_TOTAL").AsFloat();
        const std::string descricao = Descricao(itens);
        item(r, m.cDescricao, Pedaco(descricao, 1, 40));
        // Each further piece asks for a row of its own, so a long description can run on to the
        // next sheet.
        for (int k = 2; k <= Pedacos(descricao); ++k) item(folhas.ProximaLinha(), m.cDescricao, Pedaco(descricao, k, 40));
    }
    folhas.Conclui();

    const std::string corpo = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
    // At most four rows of 90 characters, and a row only when there is text left for it: 180
    // characters take two, 181 take three. The first row is printed even when the text is empty.
    for (int k = 1; k <= 4 && (k == 1 || Rotinas::Comprimento(corpo) > (k - 1) * 90); ++k)
        rd.Imp(m.linhaCorpo + k - 1, 7, Pedaco(corpo, k, 90));
    // Reached once the items are finished, so the real values go on the sheet that is current
    // then, the last one.
    p.Quadros(false);
    if (!n.Campo("OBSERVACOES_ADICIONAIS").IsNull()) {
        const std::string adicionais = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
        // The same rule with pieces of 42: 42 characters take one row, 43 take two, and four rows
        // hold 168.
        for (int k = 1; k <= 4 && (k == 1 || Rotinas::Comprimento(adicionais) > (k - 1) * 42); ++k) {
            const Posicao pos{m.adicionais.linha + k - 1, m.adicionais.coluna};
            if (m.fontes) rd.ImpF(pos.linha, pos.coluna, Pedaco(adicionais, k, 42), print::comp12);
            else rd.Imp(pos.linha, pos.coluna, Pedaco(adicionais, k, 42));
        }
    }
    // The last sheet's stub; the earlier ones got theirs in the page-break callback.
    p.Numero({m.linhaCanhoto, 86});
}

}  // namespace

void Imprime(TF_Nota_Avulsa* janela, print::TRDprint* rd, const Mapa& m) {
    FormularioAvulso f;
    f.dialogo = Dialogo::Antes;
    f.linhas = 66;
    f.colunas = m.colunas;
    f.fonte = print::S12cpp;
    f.setup = false;
    f.consulta = ConsultaNotas({.nomeSemCodigo = true, .enderecoDaPropriedade = m.enderecoDaPropriedade});
    f.numeracao = Numeracao::AlocadaControlada;
    // The same flag governs the cut in Numero, so the run's numbering rule and the printed number
    // follow one switch.
    f.regraSeisDigitos = m.seisDigitos;
    f.gravaNumero = true;
    // Captures the map by reference, so it has to live until the run is over; the caller's static
    // map does.
    f.imprime = [&m](NotaAvulsa& n) { ImprimeNota(m, n); };
    ImprimeNotasAvulsas(*janela, *rd, f);
}

}  // namespace avulsa::murlane

void ImprimeNotaAvulsaMurlane(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    // Rows must not overlap within the 66 lines: the body observations take 34 to 37, the totals
    // 41 and 43, the carrier 46, 48 and 50, the additional observations 53 to 56, and the stub 61.
    // Likewise a description of 40 characters from column 7 ends at 46, before the tax situation
    // at 51.
    static const avulsa::murlane::Mapa kMurlane{
        .colunas = 96, .fontes = true, .seisDigitos = true, .horaSaida = true, .enderecoDaPropriedade = false,
        .capacidade = 14, .linhaInicial = 18,
        .xx = {3, 60}, .numero = {3, 86}, .natureza = {8, 2}, .naturezaComCodigo = true, .codigoNatureza = {8, 30},
        .nome = {11, 2}, .documento = {11, 62}, .emissao = {11, 85}, .endereco = {13, 2}, .bairro = {13, 53},
        .cep = {13, 73}, .saida = {13, 85}, .cidade = {15, 2}, .fone = {15, 38}, .uf = {15, 57},
        .inscricao = {15, 62}, .hora = {14, 86},
        .cCodigo = 1, .cSituacao = 51, .cUnidade = 55, .cQuantidade = 57, .cPeso = 65, .cUnitario = 72,
        .cTotal = 83, .cIcms = 94, .cDescricao = 7, .mascaraPeso = "#####.00",
        .linhaCorpo = 34, .linhaTotais = 41, .colunasTotais = {8, 24, 50, 70, 82},
        .linhaTransportadora = 46, .colunasTransportadora = {{2, 56, 59, 75}, {2, 48, 71, 75}, {10, 20, 67, 84}},
        .cortaCidadeTransportadora = 18, .adicionais = {53, 1}, .linhaCanhoto = 61};
    avulsa::murlane::Imprime(janela, rd, kMurlane);
}
