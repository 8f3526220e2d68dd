#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Orvalen.h"

#include <string>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"

namespace impressao::orvalen {

namespace {

using print::clNone;
using Rotinas::PreencheEsquerda;

constexpr const char* kValor = "###,###,##0.00";
constexpr const char* kQuantidade = "00#.###";
constexpr int kPrimeiraFolha = 17;
constexpr int kLinhaItens = 18;

// The totals, carrier and volume boxes a continued sheet voids.
std::vector<GrupoEstrelas> Estrelas() {
    std::vector<GrupoEstrelas> e;
    for (int linha : {42, 44})
        for (int coluna : {12, 44, 80, 110, 138}) e.push_back({linha, coluna, "******"});
    e.insert(e.end(), {{47, 2, "****************"},
                       {47, 94, "**"},
                       {47, 102, "********"},
                       {47, 128, "********"},
                       {49, 2, "****************"},
                       {49, 82, "****************"},
                       {49, 120, "***"},
                       {49, 128, "*********"},
                       {51, 5, "***"},
                       {51, 20, "*****"},
                       {51, 116, "*******"},
                       {51, 142, "*******"}});
    return e;
}

// The body lines a text row takes: one per carriage return, plus a last piece after it.
int LinhasDoTexto(const std::string& texto) {
    int linhas = 0;
    std::string resto;
    for (char c : texto) {
        if (c == '\n') continue;
        if (c == '\r') {
            ++linhas;
            resto.clear();
        } else {
            resto += c;
        }
    }
    return linhas + (resto.empty() ? 0 : 1) + (linhas == 0 && resto.empty() ? 1 : 0);
}

// The body lines of the invoice's items as they will print.
int LinhasDoCorpo(db::Query& item) {
    int linhas = 0;
    for (item.First(); !item.Eof(); item.Next()) {
        const bool observacao = item.FieldByName("codigo_produto").IsNull() && !item.FieldByName("observacao_corpo").IsNull();
        linhas += observacao ? LinhasDoTexto(item.FieldByName("observacao_corpo").AsString()) : 1;
    }
    item.First();
    return linhas;
}

void Cabecalho(TF_Nota_Faturada& w, print::TRDprint& rd, bool primeiraFolha) {
    auto Campo = [&](const char* nome) -> db::Field& { return w.Q_Imprime_Nota.FieldByName(nome); };
    rd.ImpF(3, 103, "XX", print::comp12, clNone);
    rd.ImpF(3, 144, NumeroFormulario(w.ProximaNota), print::expandido, clNone);
    rd.ImpF(8, 1, Copia(Campo("DESCRICAO_NATUREZA_OPERACAO").AsString(), 1, 40), print::comp17, clNone);
    const std::string cfop = Rotinas::TiraEspacos(Campo("CODIGO_NATUREZA_OPERACAO").AsString());
    rd.Imp(8, 56, Copia(cfop, 1, 1) + "." + Copia(cfop, 2, 15), clNone);
    const std::string tipoPessoa = Campo("tipo_pessoa").AsString();
    rd.Imp(11, 1, Campo("NOME_CLIENTE").AsString(), clNone);
    rd.Imp(11, 104, DocumentoCliente(tipoPessoa, Campo("CGC_CLIENTE").AsString()), clNone);
    rd.Imp(11, primeiraFolha ? 146 : 148, Campo("DATA_EMISSAO").AsString(), clNone);
    rd.Imp(13, 1, Campo("ENDERECO_CLIENTE").AsString(), clNone);
    rd.Imp(13, 80, Campo("BAIRRO_CLIENTE").AsString(), clNone);
    rd.Imp(13, 124, Campo("CEP_CLIENTE").AsString(), clNone);
    rd.Imp(13, 146, Campo("DATA_SAIDA").AsString(), clNone);
    rd.Imp(15, 1, Campo("CIDADE_CLIENTE").AsString(), clNone);
    rd.Imp(15, 66, Campo("FONE_CLIENTE").AsString(), clNone);
    rd.Imp(15, 97, Campo("UF_CLIENTE").AsString(), clNone);
    rd.Imp(15, 106, tipoPessoa == "E" ? std::string("ISENTO") : Campo("INSCRICAO_ESTADUAL_CLIENTE").AsString(), clNone);
    // The sealed-form notice follows the company parameters the window holds at this moment.
    db::Query& parametros = w.Q_Parametros;
    if (primeiraFolha && parametros.Active() && !parametros.Eof() &&
        parametros.FieldByName("utiliza_selo_fiscal").AsFloat() == 1)
        rd.Imp(16, 10, "ESTA NF ACOMPANHA SELO FISCAL N. " + Campo("SELO_FISCAL").AsString(), clNone);
}

// Printed on the last sheet and on every sheet that continues.
void Rodape(TF_Nota_Faturada& w, print::TRDprint& rd) {
    auto Campo = [&](const char* nome) -> db::Field& { return w.Q_Imprime_Nota.FieldByName(nome); };
    rd.Imp(63, 40, Copia("Cliente: " + Campo("NOME_CLIENTE").AsString(), 1, 60), clNone);
    rd.Imp(63, 105, "Valor Total: " + Formata(kValor, Campo("valor_total")), clNone);
    rd.ImpF(63, 144, NumeroFormulario(w.ProximaNota), print::expandido, clNone);
}

std::string Folha(int folha, int folhas) {
    return "Folha " + Formata("00", folha) + " / " + Formata("00", folhas);
}

constexpr const char* kAutorizacao = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

void Totais(TF_Nota_Faturada& w, print::TRDprint& rd) {
    auto Campo = [&](const char* nome) -> db::Field& { return w.Q_Imprime_Nota.FieldByName(nome); };
    auto Valor = [&](int linha, int coluna, const char* nome) { rd.Imp(linha, coluna, Formata(kValor, Campo(nome)), clNone); };
    Valor(42, 12, "BASE_ICMS");
    Valor(42, 44, "IMPOSTO_ICMS");
    rd.Imp(42, 80, "0,00", clNone);
    rd.Imp(42, 110, "0,00", clNone);
    Valor(42, 138, "total_produtos");
    rd.Imp(44, 12, FreteNosTotais(w), clNone);
    rd.Imp(44, 44, "0,00", clNone);
    Valor(44, 80, "despesas_acessorias");
    Valor(44, 110, "VALOR_TOTAL_IPI");
    Valor(44, 138, "valor_total");
    rd.Imp(47, 1, Campo("razao_social_transportadora").AsString(), clNone);
    rd.Imp(47, 94, Campo("tipo_frete").AsString(), clNone);
    rd.ImpF(47, 102, Campo("PLACA_VEICULO").AsString(), print::comp12, clNone);
    const std::string cgc = Campo("cgc_transportadora").AsString();
    const std::string tipo = Campo("tipo_pessoa_transp").AsString();
    rd.Imp(47, 128, cgc == "." ? cgc : tipo == "J" ? FormataCNPJ(cgc) : tipo == "F" ? FormataCPF(cgc) : cgc, clNone);
    rd.Imp(49, 1, Campo("endereco_transportadora").AsString(), clNone);
    rd.Imp(49, 82, Campo("cidade_transportadora").AsString(), clNone);
    rd.Imp(49, 120, Campo("uf_transportadora").AsString(), clNone);
    rd.Imp(49, 128, Campo("inscricao_estadual_transp").AsString(), clNone);
    if (Campo("quantidade_volumes").AsFloat() != 0) rd.Imp(51, 5, Campo("quantidade_volumes").AsString(), clNone);
    rd.Imp(51, 20, Campo("especie_volumes").AsString(), clNone);
    rd.Imp(51, 54, Campo("marca").AsString(), clNone);
    rd.Imp(51, 116, Formata("###.00", Campo("peso_bruto")), clNone);
    rd.Imp(51, 142, Formata("###.00", Campo("peso_liquido")), clNone);
    rd.Imp(52, 30, "Pedido No. - " + Campo("Numero_Pedido").AsString(), clNone);
}

// A foreign client's invoice: the contract number and the order's note; returns the row after.
int BlocoExportacao(TF_Nota_Faturada& w, print::TRDprint& rd) {
    db::Query& n = w.Q_Imprime_Nota;
    {
        db::Query contrato("Data_Base");
        contrato.SQL.Add("SELECT MERIX_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) Numero_Contrato ");
        contrato.SQL.Add("  FROM MERIX_MAT.NOTA_SAIDA N ");
        contrato.SQL.Add(" WHERE N.SEQUENCIAL_NOTA_SAIDA = :seq_nota_saida ");
        contrato.ParamByName("seq_nota_saida").AsVariant(n.FieldByName("sequencial_nota_saida").AsVariant());
        contrato.Open();
        if (!contrato.Eof()) rd.Imp(52, 60, contrato.FieldByName("Numero_Contrato").AsString(), clNone);
    }
    db::Query pedido("Data_Base");
    pedido.SQL.Add("SELECT REPLACE(observacao_nota, CHR(13), '') observacao_nota ");
    pedido.SQL.Add("  FROM merix_ven.pedido ");
    pedido.SQL.Add(" WHERE sequencial_pedido = :sequencial_pedido ");
    pedido.ParamByName("sequencial_pedido").AsVariant(n.FieldByName("sequencial_pedido").AsVariant());
    pedido.Open();
    if (!pedido.Eof()) {
        const std::string nota =
            U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(pedido.FieldByName("observacao_nota").AsString()));
        int linha = 54;
        for (int k = 0; k < 5; ++k) {
            std::string parte = Rotinas::Copia(nota, k * 79 + 1, 79);
            if (parte.empty()) break;
            rd.Imp(linha++, 1, parte, clNone);
        }
    }
    return 58;
}

}  // namespace

int Folhas(int linhas) {
    if (linhas <= 0) return 0;
    if (linhas <= kPrimeiraFolha) return 1;
    const int seguintes = kPrimeiraFolha - 1;
    return 1 + (linhas - kPrimeiraFolha + seguintes - 1) / seguintes;
}

}  // namespace impressao::orvalen

void ImprimeNotaSaidaOrvalen(TF_Nota_Faturada*& Janela) {
    using namespace impressao;
    using namespace impressao::orvalen;
    using print::clNone;
    TF_Nota_Faturada& w = *Janela;
    if (!w.PrintDialog1.Execute()) return;

    print::TRDprint& rd = w.RDprint;
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 160;
    rd.TamanhoQteLPP = print::Seis;
    rd.FonteTamanhoPadrao = print::S20cpp;
    rd.UsaGerenciadorImpr = true;
    ReabreImpressaoPorChaves(w);
    db::Query& n = w.Q_Imprime_Nota;
    auto Campo = [&](const char* nome) -> db::Field& { return n.FieldByName(nome); };

    while (!n.Eof()) {
        TrabalhoNotas trabalho(rd);
        rd.Abrir();
        w.ProximaNota = Campo("nota_saida").AsFloat();
        Cabecalho(w, rd, true);

        db::Query& item = AbreItensFrig(w);
        // The sheets are announced from the lines the items really take, continued sheets
        // holding one item less for their carried line; every full sheet breaks.
        const int folhas = Folhas(LinhasDoCorpo(item));
        int folha = 0;
        FolhasContinuas* corpo = nullptr;
        FolhasContinuas paginas(rd, kPrimeiraFolha, 10, Estrelas(), [&] {
            Cabecalho(w, rd, false);
            corpo->linha = kLinhaItens;
            corpo->contagem = 0;
        });
        corpo = &paginas;
        paginas.saida = {"A TRANSPORTAR....    ", 28, "##,###,##0.00"};
        paginas.entrada = {"DE TRANSPORTE .....  ", 10, "###,###,##0.00"};
        paginas.fechaFolha = [&] {
            ++folha;
            rd.Imp(39, 12, kAutorizacao, clNone);
            paginas.InutilizaTotais();
            rd.Imp(59, 2, Folha(folha, folhas) + " - Continua...", clNone);
            Rodape(w, rd);
        };
        paginas.linha = kLinhaItens;

        db::Value tipoFrete;
        for (; !item.Eof(); item.Next()) {
            auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
            tipoFrete = I("tipo_frete").AsVariant();
            paginas.ProximaLinha();
            const int l = paginas.linha;
            if (I("codigo_produto").IsNull() && !I("observacao_corpo").IsNull()) {
                paginas.ImprimeTextoLinhas(I("observacao_corpo").AsString(), 1);
            } else if (I("codigo_produto").IsNull()) {
                rd.Imp(l, 14, Copia(I("DESCRICAO").AsString(), 1, 40), clNone);
                if (I("TOTAL_ITEM").AsFloat() > 0)
                    rd.Imp(l, 126, Rotinas::PreencheEsquerda(Formata(kValor, I("TOTAL_ITEM")), 10), clNone);
            } else {
                const bool kg = I("CODIGO_UNIDADE_MEDIDA").AsString() == "KG";
                rd.Imp(l, 2, Rotinas::PreencheEsquerda(Formata("#######", I("CODIGO_PRODUTO")), 7), clNone);
                std::string descricao = Copia(I("DESCRICAO").AsString(), 1, 40);
                if (kg) descricao += " - " + Formata(kQuantidade, I("QUANTIDADE"));
                rd.Imp(l, 14, descricao, clNone);
                rd.Imp(l, 70, Copia(I("CODIGO_CLASSIFICACAO").AsString(), 1, 4), clNone);
                rd.Imp(l, 77, I("CODIGO_SITUACAO_TRIBUTARIA").AsString(), clNone);
                rd.Imp(l, 85, Copia(I("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3), clNone);
                if (kg)
                    rd.Imp(l, 91, Rotinas::PreencheEsquerda(Formata("#,###,###.000", I("PESO_LIQUIDO")), 12), clNone);
                else if (I("QUANTIDADE").AsFloat() != 0)
                    rd.Imp(l, 94, Rotinas::PreencheEsquerda(Formata(kQuantidade, I("QUANTIDADE")), 7), clNone);
                rd.Imp(l, 106, Rotinas::PreencheEsquerda(Formata("###,###,##0.0000", I("VALOR_UNITARIO")), 10), clNone);
                rd.Imp(l, 126, Rotinas::PreencheEsquerda(Formata(kValor, I("TOTAL_ITEM")), 10), clNone);
                rd.Imp(l, 140, Formata("#0.0", I("ALIQUOTA_ICMS")), clNone);
            }
            paginas.total += I("TOTAL_ITEM").AsFloat();
        }

        // Observations, only when part of the products is outside the ICMS base.
        db::Query& obs = w.Q_Observacao;
        obs.Close();
        obs.SQL.Clear();
        obs.SQL.setText(w.Q_Observacao_MetodoC.SQL.Text());
        obs.ParamByName("sequencial_nota_saida").AsVariant(Campo("sequencial_nota_saida").AsVariant());
        obs.Open();
        if (Campo("total_produtos").AsFloat() != Campo("BASE_ICMS").AsFloat()) {
            int linha = 37, contagem = 0;
            for (; !obs.Eof(); obs.Next())
                ImprimeObservacaoPartes(rd, obs.FieldByName("OBSERVACAO").AsString(), linha, contagem, 152, 1);
        }
        if (folhas > 1) rd.Imp(39, 12, kAutorizacao, clNone);

        AbreParametrosEFrete(w, tipoFrete);
        Totais(w, rd);

        int linha = 54;
        bool resumo = false;
        if (Campo("UF_CLIENTE").AsString().empty()) {
            linha = BlocoExportacao(w, rd);
        } else if (w.Q_Parametros.Eof() || w.Q_Parametros.FieldByName("PERCENTUAL_BASE").AsFloat() == 0) {
            rd.Imp(54, 1, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota", clNone);
            static const int colunas[5] = {1, 10, 23, 48, 65};
            const int apos = quenvar::ImprimeResumoIcms(w, rd, 55, colunas, 22);
            resumo = apos > 55;
            linha = apos - 1;
        }
        // The sheet line goes below the summary's last row, not over it.
        if (folhas > 1) rd.Imp(resumo ? ++linha : linha, 2, Folha(folhas, folhas), clNone);
        static const int colunasClassificacao[4] = {1, 18, 34, 50};
        quenvar::ImprimeClassificacoes(w, rd, linha + 1, colunasClassificacao);
        Rodape(w, rd);

        trabalho.NotaConcluida(GravacaoNumeroProprio(w));
        n.Next();
        trabalho.Fecha();
        if (!ContinuaLote(w)) break;
    }
    n.Close();
}
