#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Brivonel.h"

#include <QString>
#include <cmath>
#include <stdexcept>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Carregamento.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dispatch.h"

using namespace impressao;
using print::clNone;
using Rotinas::AlinhaDireita;

namespace {

constexpr const char* kValor = "###,###,##0.00";
constexpr const char* kComentario = "/*PRG #6467*/";
constexpr int kLinhasFolha = 16;  // lines of a sheet; a continued sheet gives one to the carried amount

std::string SelecaoBrivonel() {
    std::string s;
    for (const char* l :
         {"SELECT /*PRG #6467*/ N.SEQUENCIAL_NOTA_SAIDA,", "N.NOTA_SAIDA,", "N.SITUACAO,", "P.CODIGO_EMPRESA,",
          "P.SEQUENCIAL_PEDIDO,", "N.DATA_SAIDA,", "N.DATA_EMISSAO,", "N.TOTAL_PRODUTOS,", "N.VALOR_TOTAL,",
          "N.OBSERVACOES,", "N.DESCONTO,", "N.FRETE,", "N.DESPESAS_ACESSORIAS,", "N.OBSERVACOES_CORPO,",
          "N.OBSERVACOES_ADICIONAIS,", "N.QUANTIDADE_VOLUMES,", "N.ESPECIE_VOLUMES,", "N.MARCA,",
          "DECODE(N.TIPO_FRETE, 'C','1','2') TIPO_FRETE,", "N.PESO_BRUTO,", "N.PESO_LIQUIDO,",
          "C.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,",
          "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.ENDERECO ||' '|| C.NUMERO,PR.NOME||'-'||PR.ENDERECO) ENDERECO_CLIENTE,",
          "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.BAIRRO,' ') BAIRRO_CLIENTE,", "C.CGC    CGC_CLIENTE,",
          "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.INSCRICAO_ESTADUAL,PR.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,",
          "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.FONE,PR.FONE) FONE_CLIENTE,",
          "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.CIDADE,PR.CIDADE) CIDADE_CLIENTE,",
          "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.CEP,PR.CEP) CEP_CLIENTE,", "C.TIPO_PESSOA,",
          "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.UF,PR.UF) UF_CLIENTE,", "C.SUFRAMA,", "T.SEQUENCIAL_TRANSPORTADORA,",
          "(CASE WHEN (T.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END) "
          "RAZAO_SOCIAL_TRANSPORTADORA,",
          " DECODE(R.NOME_MOTORISTA, NULL, F.NOME, R.NOME_MOTORISTA) NOME_MOTORISTA,",
          " ((CASE WHEN (T.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END) ||' - '|| "
          "DECODE(R.NOME_MOTORISTA, NULL, F.NOME, R.NOME_MOTORISTA)) TRANSPORTATORA_E_MOTORISTA,",
          "T.ENDERECO ||' '|| T.NUMERO ENDERECO_TRANSPORTADORA,", "T.BAIRRO  BAIRRO_TRANSPORTADORA,",
          "T.CIDADE CIDADE_TRANSPORTADORA,", "T.UF UF_TRANSPORTADORA,", "T.CGC CGC_TRANSPORTADORA,",
          "T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,", "P.PEDIDO_CLIENTE,", "P.OBSERVACAO_NOTA,",
          "P.DESCONTO_ESPECIAL,", "P.NUMERO_PEDIDO,", "R.PLACA_VEICULO,",
          "MERIX_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,",
          "MERIX_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,",
          "MERIX_FIS.ALIQUOTA_ICMS(N.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,",
          "MERIX_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,",
          "MERIX_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,",
          "MERIX_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI", "FROM MERIX_MAT.NOTA_SAIDA N,",
          "     MERIX_FIN.CLIENTE C,", "     MERIX_AGR.PROPRIEDADE_RURAL PR,", "     MERIX_VEN.TRANSPORTADORA T,",
          "     MERIX_VEN.PEDIDO P,", "     MERIX_VEN.ROMANEIO R,", "     MERIX_VEN.ITEM_ROMANEIO I",
          "   , MERIX_RH.FUNCIONARIO F", "WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
          "  AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO", "  AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
          "  AND I.TIPO_ITEM IN ('GE','EX') ", "  AND T.SEQUENCIAL_TRANSPORTADORA (+) = N.SEQUENCIAL_TRANSPORTADORA",
          "  AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
          "  AND PR.ID_PROPRIEDADE_RURAL (+) = N.ID_PROPRIEDADE_RURAL",
          "  AND F.CODIGO_FUNCIONARIO(+) = R.CODIGO_MOTORISTA"}) {
        if (!s.empty()) s += "\n";
        s += l;
    }
    return s;
}

// The receivables' index factor: 1 for the real, and when the titles have no index.
double FatorIndice(const db::Field& sequencialNotaSaida, const db::Field& dataEmissao) {
    db::Query q("Data_Base");
    for (const char* l : {"SELECT /*PRG #6467*/ merix_fin.valor_indice( t.codigo_indice, :p_data_base) valor_indice,",
                          "       i.descricao", "  FROM merix_fin.titulo_receber t,", "       merix_mat.nota_saida n,",
                          "       merix_ven.pedido p,", "       merix_fin.indice i,",
                          "       merix_fin.relacionamento_titulo_receber r",
                          " WHERE t.sequencial_titulo_receber = r.sequencial_titulo_receber",
                          "   AND r.sequencial_pedido         = p.sequencial_pedido",
                          "   AND p.sequencial_pedido         = n.sequencial_pedido",
                          "   AND t.codigo_indice             = i.codigo_indice",
                          "   AND n.sequencial_nota_saida     = :p_sequencial_nota_saida"})
        q.SQL.Add(l);
    q.ParamByName("p_sequencial_nota_saida").AsVariant(sequencialNotaSaida.AsVariant());
    q.ParamByName("p_data_base").AsVariant(dataEmissao.AsVariant());
    q.Open();
    if (q.Eof() || q.FieldByName("valor_indice").IsNull()) return 1;
    if (QString::fromStdString(q.FieldByName("descricao").AsString()).toUpper() == "REAL") return 1;
    return q.FieldByName("valor_indice").AsFloat();
}

// The end of an invoice: marked printed (series "U" under the window's number) and the form number
// as the document of its lots' product current-account rows, committed.
void BlocoFinal(const db::Value& sequencial, double nota, bool numeroDaJanela) {
    db::Query q("Data_Base");
    q.SQL.Add("BEGIN");
    q.SQL.Add("UPDATE /*PRG #6467*/ MERIX_MAT.NOTA_SAIDA ");
    if (numeroDaJanela) {
        q.SQL.Add("   SET SITUACAO = 'I' ,");
        q.SQL.Add("       SERIE = 'U' ");
    } else {
        q.SQL.Add("   SET SITUACAO = 'I' ");
    }
    for (const char* l : {" WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; ", "FOR reg IN (",
                          " SELECT /*PRG #6467*/ l.sequencial_conta_corrente", "   FROM merix_ven.item_pedido_lote l, ",
                          "        merix_ven.item_pedido i,", "        merix_mat.nota_saida n",
                          "  WHERE l.sequencial_item_pedido = i.sequencial_item_pedido ",
                          "    AND i.sequencial_pedido      = n.sequencial_pedido",
                          "    AND n.sequencial_nota_saida  = :sequencial_nota_saida  ) LOOP ",
                          "    UPDATE /*PRG #6467*/ merix_ven.conta_corrente_produto", "       SET documento = :nota_saida",
                          "     WHERE sequencial_conta_corrente = reg.sequencial_conta_corrente;", "END LOOP;",
                          "COMMIT;", "END;"})
        q.SQL.Add(l);
    q.ParamByName("sequencial_nota_saida").AsVariant(sequencial);
    q.ParamByName("nota_saida").AsFloat(nota);
    q.ExecSQL();
}

}  // namespace

std::string RegistroMinisterioBrivonel() {
    return settings::value("notas/brivonel_registro_ministerio", "REG. MAPA SP-00123-4");
}

void ImprimeNotaSaidaBrivonel(TF_Nota_Faturada*& Janela) {
    auto W = [&]() -> TF_Nota_Faturada& { return *Janela; };
    auto Campo = [&](const char* nome) -> db::Field& { return W().Q_Imprime_Nota.FieldByName(nome); };

    const std::string registro = RegistroMinisterioBrivonel();
    const std::string devolucao = settings::value(
        "notas/brivonel_ponto_devolucao", "RUA DAS EMBALAGENS, 100 - DISTRITO INDUSTRIAL - AGENDAR: (11) 4000-1234");
    print::TRDprint& rd = W().RDprint3;
    // Wide enough for every position the form uses (the rate ends at column 96).
    ImprimeSelecaoCarregamento(W(), SelecaoBrivonel(), "N", rd, 96, print::S12cpp, [&](TrabalhoNotas& trabalho) {
        // Number: a printed invoice keeps its own; another takes the company's next form number
        // under the sequence's lock, written back (W-A) with its end block once its pages are made.
        const bool numeroDaJanela = W().NotaInicial != 0;
        bool numera = false;
        if (!numeroDaJanela) {
            if (Campo("situacao").AsString() == "I") {
                W().ProximaNota = Campo("nota_saida").AsFloat();
            } else {
                W().ProximaNota = trabalho.Sorteia(Campo("Codigo_Empresa").AsFloat(), true);
                numera = true;
            }
        }
        const double nota = W().ProximaNota;
        const std::string documento =
            DocumentoPessoa(Campo("tipo_pessoa").AsString(), Rotinas::SoNumeros(Campo("CGC_CLIENTE").AsString()));

        db::Query& item = AbreItensPedido(W());

        auto Cabecalho = [&] {
            carregamento::ImprimeCabecalho(rd, W().Q_Imprime_Nota, {63, 34, 64, 87, 48, 73, 87, 60, 64}, documento);
        };
        auto Rodape = [&] {
            rd.Imp(39, 8, "Nr. Pedido: " + Campo("NUMERO_PEDIDO").AsString(), clNone);
            rd.Imp(40, 78, registro, clNone);
        };
        Cabecalho();

        // Receivables: the first four, their amounts in the index's currency.
        const double fator = FatorIndice(Campo("sequencial_nota_saida"), Campo("data_emissao"));
        db::Query& titulos = AbreTitulosNota(W());
        struct Caixa {
            int linha, numero, vencimento, valor, largura;
        };
        constexpr Caixa kCaixas[] = {{17, 2, 17, 31, 15}, {18, 2, 17, 31, 15}, {17, 50, 65, 78, 21}, {18, 50, 65, 78, 21}};
        for (const Caixa& c : kCaixas) {
            if (titulos.Eof()) break;
            rd.Imp(c.linha, c.numero, titulos.FieldByName("numero_titulo").AsString(), clNone);
            rd.Imp(c.linha, c.vencimento, titulos.FieldByName("vencimento").AsString(), clNone);
            rd.Imp(c.linha, c.valor,
                   AlinhaDireita(Formata(kValor, titulos.FieldByName("valor_parcela").AsFloat() * fator), c.largura),
                   clNone);
            titulos.Next();
        }
        titulos.Close();

        // Items over as many sheets as they take; a product's note takes one or two lines more.
        FolhasContinuas folhas(rd, kLinhasFolha, 28,
                               {{42, 8, "******"}, {42, 24, "******"}, {42, 50, "******"}, {42, 70, "******"},
                                {42, 82, "******"}, {44, 8, "******"}, {44, 24, "******"}, {44, 50, "******"},
                                {44, 70, "******"}, {44, 82, "******"}, {47, 4, "****************"}, {47, 58, "**"},
                                {47, 60, "********"}, {47, 75, "***"}, {49, 4, "****************"},
                                {49, 48, "****************"}, {49, 71, "***"}, {49, 75, "*********"}, {51, 10, "***"},
                                {51, 20, "*****"}, {51, 72, "*******"}, {51, 85, "*******"}},
                               [&] {
                                   Cabecalho();
                                   folhas.linha = 21;
                                   folhas.contagem = 0;
                               });
        folhas.saida = {"A TRANSPORTAR....    ", 28, "##,###,##0.00"};
        folhas.entrada = {"DE TRANSPORTE .....  ", 1, "###,###,##0.00"};
        folhas.fechaFolha = Rodape;
        folhas.linha = 20;
        for (item.First(); !item.Eof(); item.Next()) {
            auto I = [&](const char* nome) -> db::Field& { return item.FieldByName(nome); };
            if (I("Id_Item_Saida_Produto").AsFloat() == 0) continue;
            folhas.ProximaLinha();
            const int r = folhas.linha;
            rd.Imp(r, 2, I("CODIGO_PRODUTO").AsString(), clNone);
            rd.ImpF(r, 8,
                    Copia(Copia(I("NOME_PRODUTO").AsString(), 1, 25) + "/" + Copia(I("NOME_LINHA").AsString(), 1, 20), 1,
                          50),
                    print::comp17, clNone);
            rd.Imp(r, 48, I("codigo_situacao_tributaria").AsString(), clNone);
            rd.Imp(r, 52, I("codigo_unidade_medida").AsString(), clNone);
            rd.Imp(r, 55, AlinhaDireita(Formata(",0.00", I("QUANTIDADE")), 6), clNone);
            rd.Imp(r, 65, AlinhaDireita(Formata("#,##0.000000", I("VALOR_UNITARIO")), 12), clNone);
            rd.Imp(r, 79, AlinhaDireita(Formata("##,###,##0.00#", I("VALOR_TOTAL_PRODUTO")), 14), clNone);
            ImprimeTaxaIcms(rd, r, 97, I("ALIQUOTA_ICMS"));
            folhas.total += I("VALOR_TOTAL_PRODUTO").AsFloat();
            const std::string nota = I("OBSERVACAO_PRODUTO").AsString();
            for (int k = 0; k < 2; ++k) {
                const std::string parte = k == 0 ? Copia(nota, 1, 55) : Copia(nota, 56, 120);
                if (parte.empty()) break;
                folhas.ProximaLinha();
                rd.ImpF(folhas.linha, 7, parte, print::comp17, clNone);
            }
        }

        // Observation lines, then the last sheet's foot.
        db::Query& obs = W().Q_Obs_Brivo;
        obs.Close();
        obs.ParamByName("seq_nota").AsVariant(Campo("sequencial_nota_saida").AsVariant());
        obs.Open();
        int linhaObs = 33;
        for (; !obs.Eof(); obs.Next())
            rd.Imp(++linhaObs, 2, U_MERIX::JuntaLinhas(obs.FieldByName("Observacao").AsString()), clNone);
        Rodape();
        auto Valor = [&](int l, int c, const char* campo) { rd.Imp(l, c, Formata(kValor, Campo(campo)), clNone); };
        Valor(42, 3, "base_icms");
        Valor(42, 22, "imposto_icms");
        rd.Imp(42, 50, "0,00", clNone);
        rd.Imp(42, 70, "0,00", clNone);
        Valor(42, 82, "total_produtos");
        Valor(44, 3, "frete");
        for (int c : {22, 50, 70}) rd.Imp(44, c, "0,00", clNone);
        Valor(44, 82, "valor_total");
        carregamento::ImprimeTransporte(rd, W().Q_Imprime_Nota,
                                        {4, 58, 60, 75, 4, 48, 71, 75, 10, 20, 72, 85, true, kComentario});
        rd.Imp(54, 10, U_MERIX::JuntaLinhas(Campo("OBSERVACAO_NOTA").AsString()), clNone);
        const std::string declaracao =
            std::string("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para "
                        "suportar ") +
            "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor." +
            "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:" + devolucao;
        for (int k = 0; k < 7; ++k)
            rd.ImpF(53 + k, 2, Rotinas::RemoveAcentosSimbolos(Copia(declaracao, 60 * k + 1, k < 6 ? 60 : 40)),
                    print::comp17, clNone);

        // Written back once the pages are made: the number (W-A) when one was drawn, then the end
        // block. A failure after the number committed names the invoice, which keeps its number.
        Gravacao gravacao;
        gravacao.nota = nota;
        gravacao.documento = NomeDaNota(Campo("nota_saida").AsVariant(), Campo("sequencial_nota_saida").AsVariant());
        gravacao.executa = [numera, nota, numeroDaJanela, sequencial = Campo("sequencial_nota_saida").AsVariant(),
                            grava = numera ? GravacaoNota(W(), nota) : Gravacao{}] {
            if (grava) grava();
            try {
                BlocoFinal(sequencial, nota, numeroDaJanela);
            } catch (const std::exception& e) {
                if (!numera) throw;
                throw std::runtime_error("A nota " + TextoNumero(sequencial.asFloat()) + " foi numerada com o formulário " +
                                         TextoNumero(nota) + ", mas não foi concluída; reimprima-a com esse número. " +
                                         e.what());
            }
        };
        trabalho.NotaConcluida(std::move(gravacao));
        if (numeroDaJanela) W().ProximaNota = W().ProximaNota + 1;
        if (U_MERIX::BuscaConfig("controla_formulario").asFloat() > 1) W().ProximaNota = W().ProximaNota + 1;
    });
}
