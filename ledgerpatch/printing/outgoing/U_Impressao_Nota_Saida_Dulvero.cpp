#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Dulvero.h"

#include <cmath>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Dulvero_Comum.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "platform/db/DisplayFormat.h"
#include "platform/settings/Settings.h"

using namespace impressao;
using print::clNone;
using Rotinas::AlinhaDireita;

namespace {

constexpr const char* kValor = "###,###,##0.00";
constexpr int kLinhasPagina = 20;

std::string SelecaoDulvero(bool novo) {
    std::string s =
        "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_PEDIDO,\n"
        "       NOTA_SAIDA.SITUACAO, NOTA_SAIDA.DATA_EMISSAO,\n"
        "       TO_CHAR(NOTA_SAIDA.DATA_SAIDA, 'DD/MM/YYYY HH24:MI:SS') DATA_SAIDA,\n"
        "       NOTA_SAIDA.OBSERVACOES, NOTA_SAIDA.FRETE, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL,\n"
        "       NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.PESO_BRUTO,\n"
        "       NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.VALOR_ICMS_FRETE,\n"
        "       PEDIDO.CODIGO_EMPRESA, PEDIDO.NUMERO_PEDIDO, PEDIDO.PEDIDO_CLIENTE, PEDIDO.OBSERVACAO_NOTA,\n"
        "       CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
        "       DECODE(PR.SEQUENCIAL_PROPRIEDADE, NULL, ENTIDADE.ENDERECO || ', ' || ENTIDADE.NUMERO,\n"
        "              PR.ENDERECO || ', ' || PR.NUMERO) ENDERECO_CLIENTE,\n"
        "       NVL2(PR.SEQUENCIAL_PROPRIEDADE, PR.BAIRRO, ENTIDADE.BAIRRO) BAIRRO_CLIENTE,\n"
        "       NVL2(PR.SEQUENCIAL_PROPRIEDADE, PR.CIDADE, ENTIDADE.CIDADE) CIDADE_CLIENTE,\n"
        "       DECODE(ENTIDADE.UF, 'EX', NULL, NVL2(PR.SEQUENCIAL_PROPRIEDADE, PR.CGC_CPF, ENTIDADE.CGC_CPF)) CGC_CLIENTE,\n"
        "       DECODE(ENTIDADE.UF, 'EX', NULL,\n"
        "              NVL2(PR.SEQUENCIAL_PROPRIEDADE, PR.INSCRICAO_ESTADUAL, ENTIDADE.INSCRICAO_ESTADUAL))\n"
        "         INSCRICAO_ESTADUAL_CLIENTE,\n"
        "       DECODE(ENTIDADE.UF, 'EX', NULL, NVL2(PR.SEQUENCIAL_PROPRIEDADE, PR.FONE, ENTIDADE.FONE)) FONE_CLIENTE,\n"
        "       DECODE(ENTIDADE.UF, 'EX', NULL, NVL2(PR.SEQUENCIAL_PROPRIEDADE, PR.CEP, ENTIDADE.CEP)) CEP_CLIENTE,\n"
        "       DECODE(ENTIDADE.UF, 'EX', NULL, NVL2(PR.SEQUENCIAL_PROPRIEDADE, PR.UF, ENTIDADE.UF)) UF_CLIENTE,\n"
        "       NVL(TRANSP.NOME, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,\n"
        "       TRANSP.ENDERECO ENDERECO_TRANSPORTADORA, TRANSP.CIDADE CIDADE_TRANSPORTADORA,\n"
        "       TRANSP.UF UF_TRANSPORTADORA, TRANSP.CGC_CPF CGC_TRANSPORTADORA,\n"
        "       TRANSP.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, NOTA_SAIDA.PLACA_VEICULO,\n"
        "       ROMANEIO.TIPO_TRANSPORTE, DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
        "       REPRESENTANTE.CODIGO_REPRESENTANTE || '-' || REPRESENTANTE.NOME_FANTASIA REPRESENTANTE_FANTASIA,\n"
        "       (SELECT SUM(PARCELA.DIAS) FROM MERIX_VEN.PARCELA_CONDICAO PARCELA\n"
        "         WHERE PARCELA.CODIGO_CONDICAO_PAGAMENTO = CONDICAO_PAGAMENTO.CODIGO_CONDICAO_PAGAMENTO) DIAS_CONDICAO,\n"
        "       TIPO_CLIENTE.DESCRICAO TIPO_CLIENTE, ESPECIE_COBRANCA.DESCRICAO ESPECIE_COBRANCA,\n"
        "       LOCAL_ENTREGA.NOME LOCAL_ENTREGA, CONFIG_MERIX.CODIGO_PAIS_EMPRESA,\n"
        "       MERIX_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
        "       MERIX_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
        "       MERIX_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
        "       MERIX_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
        "       MERIX_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,\n"
        "       MERIX_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO";
    if (novo) s += ",\n       PR.CNPJ CNPJ_PR";
    s +=
        "\n  FROM MERIX_MAT.NOTA_SAIDA, MERIX_VEN.PEDIDO, MERIX_FIN.CLIENTE, MERIX_VEN.ENTIDADE,\n"
        "       MERIX_COOP.PROPRIEDADE_RURAL PR, MERIX_VEN.TRANSPORTADORA, MERIX_VEN.ENTIDADE TRANSP,\n"
        "       MERIX_VEN.ROMANEIO, MERIX_FIN.REPRESENTANTE, MERIX_VEN.CATEGORIA_PEDIDO,\n"
        "       MERIX_VEN.CONDICAO_PAGAMENTO, MERIX_FIN.TIPO_CLIENTE, MERIX_FIN.ESPECIE_COBRANCA,\n"
        "       MERIX_FIN.LOCAL_ENTREGA, MERIX.CONFIG_MERIX\n"
        " WHERE PEDIDO.SEQUENCIAL_PEDIDO(+) = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
        "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
        "   AND ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
        "   AND PR.SEQUENCIAL_PROPRIEDADE(+) = NOTA_SAIDA.SEQUENCIAL_PROPRIEDADE\n"
        "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA(+) = NOTA_SAIDA.CODIGO_TRANSPORTADORA\n"
        "   AND TRANSP.ID_ENTIDADE(+) = TRANSPORTADORA.ID_ENTIDADE\n"
        "   AND ROMANEIO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO\n"
        "   AND REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
        "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "   AND CONDICAO_PAGAMENTO.CODIGO_CONDICAO_PAGAMENTO(+) = PEDIDO.CODIGO_CONDICAO_PAGAMENTO\n"
        "   AND TIPO_CLIENTE.CODIGO_TIPO_CLIENTE(+) = CLIENTE.CODIGO_TIPO_CLIENTE\n"
        "   AND ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
        "   AND LOCAL_ENTREGA.SEQUENCIAL_LOCAL_ENTREGA(+) = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA";
    return s;
}

std::string TipoPessoaCliente(const db::Field& codigoCliente) {
    db::Query q("Data_Base");
    q.SQL.Add("select tipo_pessoa from merix_fin.cliente where codigo_cliente = :codigo_cliente");
    q.ParamByName("codigo_cliente").AsVariant(codigoCliente.AsVariant());
    q.Open();
    return q.Eof() ? std::string() : q.FieldByName("tipo_pessoa").AsString();
}

}  // namespace

void ImprimeNotaSaidaDulvero(TF_Nota_Faturada*& Janela) { dulvero::ImprimeNotas(Janela, {}); }

namespace dulvero {

void ImprimeNotas(TF_Nota_Faturada*& Janela, const Formulario& f) {
    auto W = [&]() -> TF_Nota_Faturada& { return *Janela; };
    auto RD = [&]() -> print::TRDprint& { return W().RDprint1; };
    auto Campo = [&](const char* nome) -> db::Field& { return W().Q_Imprime_Nota.FieldByName(nome); };
    auto Imp = [&](int l, int c, const std::string& t) { RD().Imp(l, c, t, clNone); };

    ReabreImpressaoPorLista(W(), SelecaoDulvero(f.novo));
    RD().FonteTamanhoPadrao = print::S17cpp;
    // Columns are counted at 17 cpi: the form reaches column 137 (8 inches), past the set-up's 80,
    // as a matrix printer prints to the width of its carriage.
    RD().TamanhoQteColunas = 80;
    RD().TamanhoQteLinhas = 68;
    RD().TamanhoQteLPP = print::Oito;
    if (f.novo) RD().UsaGerenciadorImpr = true;
    TrabalhoNotas trabalho(RD());
    RD().Abrir();

    while (!W().Q_Imprime_Nota.Eof()) {
        // An invoice not printed yet is numbered before anything of it is printed, and written
        // back with that number once its pages are made.
        Gravacao gravacao;
        if (W().NotaInicial == 0) {
            if (Campo("situacao").AsString() != "I") {
                W().ProximaNota = trabalho.Sorteia(Campo("codigo_empresa").AsFloat(), true);
                gravacao = GravacaoNota(W(), W().ProximaNota);
            } else {
                W().ProximaNota = Campo("nota_saida").AsFloat();
            }
        }
        const std::string numero = NumeroSeisDigitos(W().ProximaNota, false);

        db::Query& itens = W().Q_Item_Nota_Dulvero;
        itens.Close();
        itens.ParamByName("seq_nota").AsVariant(Campo("sequencial_nota_saida").AsVariant());
        itens.Open();
        const int linhasItens = itens.RecordCount();
        itens.First();
        const int paginas = (linhasItens + kLinhasPagina - 1) / kLinhasPagina;

        const std::string tipoPessoa = TipoPessoaCliente(Campo("CODIGO_CLIENTE"));
        auto Cabecalho = [&](bool primeira) {
            bool empresa = tipoPessoa == "J";
            if (f.novo && primeira) empresa = empresa || !Campo("CNPJ_PR").AsString().empty();
            const std::string doc = Campo("CGC_CLIENTE").AsString();
            ImprimeCabecalho(RD(), {numero, Campo("DESCRICAO_NATUREZA_OPERACAO").AsString(),
                                    Campo("CODIGO_NATUREZA_OPERACAO").AsString(),
                                    Campo("CODIGO_CLIENTE").AsString() + "- " + Campo("RAZAO_SOCIAL_CLIENTE").AsString(),
                                    empresa ? FormataCNPJ(doc) : FormataCPF(doc), Campo("DATA_EMISSAO").AsString(),
                                    Campo("ENDERECO_CLIENTE").AsString(), Campo("BAIRRO_CLIENTE").AsString(),
                                    Campo("CEP_CLIENTE").AsString(), Campo("DATA_SAIDA").AsString(),
                                    Campo("CIDADE_CLIENTE").AsString(), Campo("FONE_CLIENTE").AsString(),
                                    Campo("UF_CLIENTE").AsString(), Campo("INSCRICAO_ESTADUAL_CLIENTE").AsString()});
        };
        // Footer fields printed alike on a carried page and on the last one.
        auto RodapeComum = [&] {
            ImprimeRodape(RD(), numero);
            Imp(50, 83, Campo("Numero_Pedido").AsString());
            const std::string pedidoCliente = Campo("PEDIDO_cliente").AsString();
            if (pedidoCliente != "S/N" && pedidoCliente != "-")
                Imp(51, 55, "Ref. Pedido Nº " + pedidoCliente);
            Imp(59, 78, Campo("Representante_Fantasia").AsString());
        };

        Cabecalho(true);

        // The first receivable title (earliest due date) of the invoice's order.
        {
            db::Query rec("Data_Base");
            rec.SQL.Add(" SELECT  T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO, decode(C.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO, ");
            rec.SQL.Add("         T.VALOR,   R.SEQUENCIAL_NOTA_SAIDA");
            rec.SQL.Add(" FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.TITULO_RECEBER T, MERIX.CONFIG_MERIX C ");
            rec.SQL.Add(" WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER ");
            rec.SQL.Add(" AND   R.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO ");
            rec.SQL.Add(" ORDER BY T.DATA_VENCIMENTO  ");
            rec.ParamByName("SEQUENCIAL_PEDIDO").AsVariant(Campo("sequencial_pedido").AsVariant());
            rec.Open();
            if (!rec.Eof()) {
                std::string titulo = rec.FieldByName("numero_titulo").AsString();
                auto traco = titulo.find('-');
                std::string parcela = traco == std::string::npos ? titulo : titulo.substr(traco + 1);
                Imp(16, 45, "Titulo : " + TextoNumero(W().ProximaNota) + "-" + parcela + "  VENC : " +
                                rec.FieldByName("Data_Vencimento").AsString() + " Valor : " +
                                db::formatNumberLocale(rec.FieldByName("Valor").AsFloat()));
            }
        }

        // Items over pages of 20 rows.
        Folhas folhas(RD(), {kLinhasPagina, linhasItens, paginas, &kAnulacoesSaida, RodapeComum, [&] { Cabecalho(false); }});
        int& linha = folhas.linha;
        for (; !itens.Eof(); itens.Next()) {
            auto I = [&](const char* nome) -> db::Field& { return itens.FieldByName(nome); };
            ++linha;
            folhas.Transporte();
            ++folhas.contagem;
            if (I("Id_Item_Saida_Produto").AsFloat() != 0) {
                Imp(linha, 20, I("CODIGO_GRUPO").AsString());
                Imp(linha, 24, AlinhaDireita(Formata("######", I("CODIGO_PRODUTO")), 7));
                Imp(linha, 33, Copia(I("NOME_PRODUTO").AsString(), 1, 25));
                Imp(linha, 60, AlinhaDireita(Formata("###", I("QUANTIDADE")), 3));
                Imp(linha, 65, "PC");
                if (!f.novo) {
                    Imp(linha, 89, I("CODIGO_SITUACAO_TRIBUTARIA").AsString());
                    Imp(linha, 93, I("CODIGO_UNIDADE_MEDIDA").AsString());
                    Imp(linha, 95, AlinhaDireita(Formata("##0.000#", I("PESO_LIQUIDO")), 10));
                    Imp(linha, 107, AlinhaDireita(Formata(kValor, I("VALOR_UNITARIO")), 10));
                    Imp(linha, 122, AlinhaDireita(Formata(kValor, I("VALOR_TOTAL_PRODUTO")), 11));
                    Imp(linha, 133, AlinhaDireita(Percentual(I("ALIQUOTA_ICMS"), "###%"), 5));
                } else {
                    Imp(linha, 80, I("CODIGO_SITUACAO_TRIBUTARIA").AsString());
                    Imp(linha, 88, I("CODIGO_UNIDADE_MEDIDA").AsString());
                    Imp(linha, 89, AlinhaDireita(Formata("##0.000#", I("PESO_LIQUIDO")), 10));
                    Imp(linha, 96, AlinhaDireita(Formata(kValor, I("VALOR_UNITARIO")), 10));
                    Imp(linha, 111, AlinhaDireita(Formata(kValor, I("VALOR_TOTAL_PRODUTO")), 11));
                    Imp(linha, 123, AlinhaDireita(Percentual(I("ALIQUOTA_ICMS"), "##%"), 3));
                    Imp(linha, 127, AlinhaDireita(Percentual(I("ALIQUOTA_IPI"), "##%"), 3));
                    Imp(linha, 129, AlinhaDireita(Formata("###,##0.00", I("VALOR_IPI")), 9));
                }
                folhas.total += I("VALOR_TOTAL_PRODUTO").AsFloat();
            } else if (I("Observacao").IsNull()) {
                Imp(linha, 33, Copia(I("NOME_PRODUTO").AsString(), 1, 35));
                Imp(linha, 101, AlinhaDireita(Formata(kValor, I("VALOR_TOTAL_PRODUTO")), 11));
                ++folhas.contagem;
            } else {
                Imp(linha, 24, U_MERIX::JuntaLinhas(I("Observacao").AsString()));
                ++folhas.contagem;
                ++linha;
            }

            folhas.TransportaPagina();
        }

        if (!Campo("Observacao_Nota").IsNull()) {
            ++linha;
            Imp(linha, 24, U_MERIX::JuntaLinhas(Campo("Observacao_Nota").AsString()));
            ++linha;
        }
        if (!Campo("OBSERVACOES").IsNull()) Imp(39, 45, Campo("OBSERVACOES").AsString());

        Imp(41, 24, AlinhaDireita(Formata(kValor, Campo("base_icms")), 15));
        Imp(41, 41, AlinhaDireita(Formata(kValor, Campo("imposto_icms")), 15));
        Imp(41, 72, AlinhaDireita(Formata(kValor, Campo("base_icms_substituicao")), 15));
        Imp(41, 94, AlinhaDireita(Formata(kValor, Campo("imposto_icms_substituicao")), 15));
        Imp(41, 105, AlinhaDireita(Formata(kValor, Campo("total_produtos")), 21));
        Imp(43, 24, AlinhaDireita(Formata(kValor, Campo("frete")), 15));
        Imp(43, 52, "0,00");
        Imp(43, 94, "0,00");
        Imp(43, 105, AlinhaDireita(Formata(kValor, Campo("valor_total")), 21));

        const bool propria = Campo("tipo_transporte").AsString() == "PR";
        if (propria) Imp(44, 65, "CARGA PROPRIA");
        Imp(46, 24, Campo("razao_social_transportadora").AsString());
        if (!propria) Imp(46, 91, Campo("tipo_frete").AsString());
        Imp(46, 95, Campo("placa_veiculo").AsString());
        Imp(46, 109, Campo("uf_transportadora").AsString());
        Imp(46, 114, Campo("cgc_transportadora").AsString());
        Imp(48, 24, Campo("endereco_transportadora").AsString());
        Imp(48, 81, Campo("cidade_transportadora").AsString());
        Imp(48, 114, Campo("inscricao_estadual_transp").AsString());
        Imp(50, 30, Campo("quantidade_volumes").AsString());
        Imp(50, 46, Campo("especie_volumes").AsString());
        Imp(50, 102, AlinhaDireita(Formata("#,##0.000", Campo("Peso_Bruto")), 9));
        Imp(50, 119, AlinhaDireita(Formata("#,##0.000", Campo("Peso_Liquido")), 9));
        RodapeComum();
        if (!Campo("valor_icms_frete").IsNull() && Campo("valor_icms_frete").AsFloat() != 0) {
            Imp(58, 24, "ICMS do Frete R$ " + Formata(kValor, Campo("valor_icms_frete")) + " , a ser recolhido em conta");
            Imp(59, 24, " grafica.");
        }

        trabalho.NotaConcluida(std::move(gravacao));
        W().Q_Imprime_Nota.Next();
        if (W().Q_Imprime_Nota.Eof() || !ContinuaLote(W())) break;
        RD().Novapagina();
    }
    W().Q_Imprime_Nota.Close();
    trabalho.Fecha();
}

}  // namespace dulvero
