#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Seqantoe.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Seqanto.h"
#include "platform/db/DisplayFormat.h"

namespace devolucao::seqantoe {

void ImprimeCorpo(print::TRDprint& rd, db::Query& itens, const FormaFolhas& forma, const CorpoFolhas& corpo) {
    impressao::FolhasContinuas folhas(rd, forma.linhasFolha, 28, *forma.estrelas, [&] {
        corpo.cabecalho(true);
        folhas.linha = forma.linhaItens;
        folhas.contagem = 0;
    });
    folhas.saida = {"A TRANSPORTAR....    ", 28, "##,###,##0.00"};
    folhas.entrada = {"DE TRANSPORTE .....  ", forma.colunaEntrada, "###,###,##0.00"};
    folhas.fechaFolha = corpo.fechaFolha;
    corpo.cabecalho(false);
    folhas.linha = forma.linhaItens;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        // A row that does not fit moves to the next sheet whole, after the amount of the rows before.
        folhas.ProximaLinha(corpo.linhas(itens));
        corpo.imprime(itens, folhas.linha);
        folhas.total += itens.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat();
    }
}

FormularioDevolucao Formulario() {
    FormularioDevolucao f;
    f.linhas = 66;
    f.colunas = 140;
    f.lpp = print::Seis;
    f.fonte = print::S12cpp;
    f.cabecalho.horaEntrada = false;
    f.cabecalho.substituicao = false;
    f.cabecalho.observacaoDevolucao = true;
    f.cabecalho.clienteProprio = true;
    f.cabecalho.ordem = "NOTA_ENTRADA.NOTA_ENTRADA";
    return f;
}

std::string NumeroTexto(double numero) { return impressao::NumeroSeisDigitos(numero, false); }

std::string ConsultaVolumes() {
    return "SELECT SUM(NS.QUANTIDADE_VOLUMES) volumes\n"
           "  FROM MERIX_MAT.NOTA_SAIDA NS, MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND DCN.ID_DEVOLUCAO_CLIENTE = :id_devolucao_cliente";
}

std::string Volumes(const Devolucao& d) {
    db::Query q;
    AbrePorDevolucao(q, ConsultaVolumes(), "id_devolucao_cliente", d.Chave());
    return q.Eof() ? std::string() : q.FieldByName("volumes").AsString();
}

std::string Valor(double valor, int largura) {
    const std::string t = impressao::Formata("###,###,##0.00", valor);
    return largura > 0 ? Rotinas::AlinhaDireita(t, largura) : t;
}

std::string Aliquota(const db::Field& aliquota) {
    return aliquota.IsNull() ? "%" : impressao::Formata("0", aliquota) + "%";
}

}  // namespace devolucao::seqantoe

namespace {

using namespace devolucao;
using namespace devolucao::seqantoe;
using Rotinas::AlinhaDireita;
using Rotinas::Copia;

// The return's products by code, priced by quantity, with the fiscal classification's code.
std::string ConsultaItensSeqantoe() {
    return "SELECT DEVOLUCAO_CLIENTE_ITEM.*,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO,\n"
           "       PRODUTO.CODIGO_PRODUTO, PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO, PRODUTO.CODIGO_UNIDADE_MEDIDA,\n"
           "       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO, ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA,\n"
           "       ITEM_GRUPO_ICMS.OBSERVACAO, PRODUTO.EMBALAGEM, ITEM_SAIDA_PRODUTO.DESCONTO,\n"
           "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, PRODUTO.ALIQUOTA_IPI, NOTA_SAIDA.NOTA_SAIDA\n" +
           FonteItens(", MERIX_FIS.CLASSIFICACAO_FISCAL") +
           "   AND CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL (+) = PRODUTO.ID_CLASSIFICACAO_FISCAL\n"
           " ORDER BY PRODUTO.CODIGO_PRODUTO";
}

struct FolhaSeqantoe {
    Devolucao& d;

    void Imp(int linha, int coluna, const std::string& texto) const { d.rd.Imp(linha, coluna, texto); }

    void Cabecalho(bool continuacao) const {
        Imp(2, 109, "X");
        Imp(3, 124, NumeroTexto(d.numero));
        Imp(7, 2, Copia(d.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
        Imp(7, 47, d.Texto("CODIGO_NATUREZA_OPERACAO"));
        Imp(10, 2, d.Texto("RAZAO_SOCIAL_CLIENTE"));
        Imp(10, 90, d.documento);
        Imp(10, 125, d.Texto("DATA_EMISSAO"));
        Imp(12, 2, d.Texto("ENDERECO_CLIENTE"));
        Imp(12, 65, d.Texto("BAIRRO_CLIENTE"));
        // Continued sheets lay the postal code out from its digits (a stored "01010-000" stays so).
        const std::string cep = d.Texto("CEP_CLIENTE");
        const std::string digitos = Rotinas::SoNumeros(cep);
        Imp(12, 104, continuacao ? Copia(digitos, 1, 5) + "-" + Copia(digitos, 6, 3) : cep);
        const std::string entrada = d.Texto("DATA_ENTRADA");
        Imp(12, 125, Copia(entrada, 1, 10));
        Imp(14, 2, d.Texto("CIDADE_CLIENTE"));
        Imp(14, 84, d.Texto("UF_CLIENTE"));
        Imp(14, 90, d.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        // The time of the print on the first sheet, the entry's time on the ones that follow.
        Imp(14, 126, continuacao ? Copia(entrada, 11, 8)
                                 : db::formatDateTime("hh:nn:ss", U_MERIX::DataHoraServidor()));
    }

    static int Linhas(db::Query& itens) { return itens.FieldByName("OBSERVACAO").IsNull() ? 1 : 2; }

    void Item(db::Query& itens, int linha) const {
        auto campo = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
        Imp(linha, 1, AlinhaDireita(campo("CODIGO_PRODUTO").AsString(), 8));
        Imp(linha, 10, Copia(campo("DESCRICAO_PRODUTO").AsString(), 1, 50));
        Imp(linha, 62, campo("CODIGO_CLASSIFICACAO").AsString());
        Imp(linha, 67, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        Imp(linha, 74, campo("CODIGO_UNIDADE_MEDIDA").AsString());
        Imp(linha, 84, AlinhaDireita(impressao::Formata("##0.000#", campo("QUANTIDADE")), 10));
        Imp(linha, 95, Valor(campo("VALOR_UNITARIO").AsFloat(), 10));
        Imp(linha, 115, Valor(campo("VALOR_TOTAL_PRODUTO").AsFloat(), 11));
        Imp(linha, 132, AlinhaDireita(Aliquota(campo("ALIQUOTA_ICMS")), 5));
        if (!campo("OBSERVACAO").IsNull())
            Imp(linha + 1, 15, Copia(U_MERIX::JuntaLinhas(campo("OBSERVACAO").AsString()), 1, 80));
    }

    void Fecha() const {
        const std::string observacao = U_MERIX::JuntaLinhas(d.Texto("OBSERVACOES"));
        for (int i = 0; i < 3; ++i) Imp(36 + i, 30, Copia(observacao, 1 + 80 * i, 80));
        Imp(42, 10, Valor(d.Valor("BASE_ICMS"), 15));
        Imp(42, 35, Valor(d.Valor("IMPOSTO_ICMS"), 15));
        Imp(42, 72, "0,00");
        Imp(42, 99, "0,00");
        Imp(42, 114, Valor(d.Valor("TOTAL_PRODUTOS"), 21));
        // The freight box prints the entry invoice's freight.
        Imp(44, 10, Valor(d.Valor("FRETE"), 15));
        Imp(44, 72, "0,00");
        Imp(44, 91, Valor(d.Valor("VALOR_TOTAL_IPI"), 15));
        Imp(44, 114, Valor(d.Valor("VALOR_TOTAL"), 21));
        Imp(47, 85, d.Texto("PLACA_VEICULO"));
        ImprimeTransporte(d, {.transportadora = {47, 2}, .tipoFrete = {47, 81}, .placa = {}, .cgc = {47, 107},
                              .endereco = {49, 2}, .cidade = {49, 64}, .uf = {49, 101}, .inscricao = {49, 107},
                              .volumes = {}, .especie = {51, 21}, .bruto = {51, 103}, .liquido = {51, 126}});
        Imp(51, 4, Volumes(d));
        ImprimeReferencias(d, 53, 57, 23);
        Imp(62, 124, NumeroTexto(d.numero));
    }

    void Imprime() const {
        db::Query itens;
        AbrePorDevolucao(itens, ConsultaItensSeqantoe(), "ID_DEVOLUCAO_CLIENTE", d.Chave());
        static const FormaFolhas kForma{20, 18, 10, &EstrelasSeqanto()};
        ImprimeCorpo(d.rd, itens, kForma,
                     {[this](bool continuacao) { Cabecalho(continuacao); },
                      [this] { Imp(63, 124, NumeroTexto(d.numero)); }, Linhas,
                      [this](db::Query& q, int linha) { Item(q, linha); }});
        Fecha();
    }
};

}  // namespace

void ImprimeNotaDevolucaoSeqantoe(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    FormularioDevolucao f = Formulario();
    f.setup = false;
    f.cabecalho.tipoNota = false;
    // The entry invoice's number; the return is marked printed, the company's counter left alone.
    f.contador = false;
    f.entradaSemGravacao = "C";
    f.imprime = [](Devolucao& d) { FolhaSeqantoe{d}.Imprime(); };
    ImprimeDevolucoes(*janela, *rd, f);
}
