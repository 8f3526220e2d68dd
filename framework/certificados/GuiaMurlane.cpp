/*
 * Builds the item query and prints the rows and data block of a transit guide through one GuiaB.
 * LeRemetenteEmbarcador reads the first row, so Q_Relatorio must be open on it; ImprimeItem then
 * prints the current row and adds it to the page's sums; NovaPagina prints the block, where those
 * sums can appear, and clears them for the next page. The methods share linha, peso, quantidade
 * and Q_Relatorio, and none of them moves that query, so the caller has to step through the rows.
 */
#include "framework/certificados/GuiaMurlane.h"

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"

namespace certificados {

// The statement has no parameters: the orders come from the rows of MERIX.CLAUSULA_IN with CHAVE
// 0, which must be in place before it is opened. The inner level X groups, Y adds totals over the
// whole result with OVER (), and the outermost level turns the smallest and largest value of a
// group into one text: two consignees give "DIVERSOS", a single one its name. The composition is
// outer-joined, so a product without one still gives a row.
std::string ComandoItensMurlane(bool porNota) {
    // Per invoice, the number is a grouped column. Otherwise the range is taken in two steps, per
    // group and then over all rows, so each row carries the same NOTAS: invoices 101 to 105 give
    // "101 a 105", a single one "101".
    const std::string notas = porNota ? "NOTA.NOTA_SAIDA NOTAS," : "MIN(NOTA.NOTA_SAIDA) NOTA_MENOR, MAX(NOTA.NOTA_SAIDA) NOTA_MAIOR,";
    // Used in both the select list and the GROUP BY; Oracle rejects the statement if the two
    // differ.
    const std::string sif = porNota ? "PROD.SIF" : "EMPRESA.SIF";
    // A composition line scales what the product's items add up to: PERCENTUAL 40 of 1,000 kg
    // gives PESO 400, and QUANTIDADE 2 over 50 volumes gives 100. Null or zero in either leaves
    // that sum as it is.
    std::string s =
        "SELECT Y.*"
        + std::string(porNota ? "" : ", DECODE(Y.NOTA_INI, Y.NOTA_FIM, TO_CHAR(Y.NOTA_INI), TO_CHAR(Y.NOTA_INI) || ' a ' || TO_CHAR(Y.NOTA_FIM)) NOTAS") +
        ",\n       DECODE(Y.CONSIGNATARIO_INI, Y.CONSIGNATARIO_FIM, Y.CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO,\n"
        "       DECODE(Y.DESTINO_INI, Y.DESTINO_FIM, Y.DESTINO_INI, 'DIVERSOS') DESTINO,\n"
        "       DECODE(Y.ENDERECO_DESTINO_INI, Y.ENDERECO_DESTINO_FIM, Y.ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO\n"
        "  FROM (SELECT X.*," + std::string(porNota ? "" : " MIN(X.NOTA_MENOR) OVER () NOTA_INI, MAX(X.NOTA_MAIOR) OVER () NOTA_FIM,") +
        "\n               COUNT(*) OVER () QUANTIDADE_TOTAL, SUM(X.PESO) OVER () PESO_TOTAL\n"
        "          FROM (SELECT NVL(C.DESCRICAO, NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO)) DESCRICAO,\n"
        "                       PROD.ESPECIE_VOLUME NATUREZA_VOLUME,\n"
        "                       EMPRESA.CIDADE || ' - ' || EMPRESA.UF PONTO_EMBARQUE, EMPRESA.CIDADE CIDADE,\n"
        "                       EMPRESA.ENDERECO || ' ' || EMPRESA.NUMERO ENDERECO_ORIGEM,\n"
        "                       EMPRESA.RAZAO_SOCIAL REMETENTE, EMPRESA.RAZAO_SOCIAL EMBARCADOR,\n"
        "                       MAX(NVL(NOTA.MARCA, ' ')) MARCA,\n"
        "                       MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI, MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM,\n"
        "                       EMPRESA.ESTABELECIMENTO_ORIGEM,\n"
        "                       SUBSTR(MERIX_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO), 1, 100) || ' PLACA: ' ||\n"
        "                         ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE,\n"
        "                       ROMANEIO.PLACA_VEICULO,\n"
        "                       MIN(ENT.CIDADE || ' - ' || ENT.UF) DESTINO_INI, MAX(ENT.CIDADE || ' - ' || ENT.UF) DESTINO_FIM,\n"
        "                       MIN(ENT.ENDERECO || ' ' || ENT.NUMERO) ENDERECO_DESTINO_INI,\n"
        "                       MAX(ENT.ENDERECO || ' ' || ENT.NUMERO) ENDERECO_DESTINO_FIM,\n"
        "                       TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE, ROMANEIO.NUMERO_LACRE,\n"
        "                       " + notas + "\n"
        "                       SUM(ITEM.QUANTIDADE) * DECODE(NVL(C.QUANTIDADE, 0), 0, 1, C.QUANTIDADE) QUANTIDADE,\n"
        "                       CASE WHEN SUM(ITEM.PESO_LIQUIDO) = 0 THEN 0\n"
        "                            WHEN NVL(C.PERCENTUAL, 0) <> 0 THEN SUM(ITEM.PESO_LIQUIDO) * C.PERCENTUAL / 100\n"
        "                            ELSE SUM(ITEM.PESO_LIQUIDO) END PESO,\n"
        "                       NOTA.DATA_EMISSAO, " + sif + " SIF, " +
        std::string(porNota ? "" : "PROD.SEQUENCIAL_PRODUTO, ") +
        "PED.SEQUENCIAL_PEDIDO, PROD.CODIGO_PRODUTO\n"
        "                  FROM MERIX_MAT.NOTA_SAIDA NOTA, MERIX_FIN.CLIENTE CLIENTE, MERIX_VEN.ENTIDADE ENT,\n"
        "                       MERIX_FIS.EMPRESA EMPRESA, MERIX_VEN.ROMANEIO ROMANEIO,\n"
        "                       MERIX_VEN.ITEM_SAIDA_PRODUTO ITEM, MERIX_VEN.PRODUTO PROD, MERIX_VEN.PEDIDO PED,\n"
        "                       MERIX_VEN.COMPOSICAO_CERTIFICADO C\n"
        "                 WHERE CLIENTE.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE\n"
        "                   AND ENT.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
        "                   AND EMPRESA.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA\n"
        "                   AND ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA\n"
        "                   AND PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO\n"
        "                   AND ROMANEIO.SEQUENCIAL_ROMANEIO = PED.SEQUENCIAL_ROMANEIO\n"
        "                   AND PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO\n"
        "                   AND C.SEQUENCIAL_PRODUTO(+) = PROD.SEQUENCIAL_PRODUTO\n"
        "                   AND NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "                   AND NOTA.SITUACAO IN ('G', 'I')\n"
        "                 GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME,\n"
        "                          " + std::string(porNota ? "NOTA.NOTA_SAIDA, " : "PROD.SEQUENCIAL_PRODUTO, ") +
        "PROD.CODIGO_PRODUTO,\n"
        "                          EMPRESA.CIDADE || ' - ' || EMPRESA.UF, EMPRESA.CIDADE, EMPRESA.ENDERECO || ' ' || EMPRESA.NUMERO,\n"
        "                          EMPRESA.RAZAO_SOCIAL, EMPRESA.RAZAO_SOCIAL, EMPRESA.ESTABELECIMENTO_ORIGEM,\n"
        "                          ROMANEIO.NUMERO_LACRE, ROMANEIO.DATA_SAIDA, ROMANEIO.CODIGO_VEICULO, ROMANEIO.PLACA_VEICULO,\n"
        "                          NOTA.DATA_EMISSAO, PED.SEQUENCIAL_PEDIDO, " + sif + ",\n"
        "                          C.QUANTIDADE, C.PERCENTUAL, C.DESCRICAO) X) Y\n" +
        (porNota ? " ORDER BY NOTAS, CODIGO_PRODUTO" : " ORDER BY CODIGO_PRODUTO");
    return s;
}

void GuiaB::LeRemetenteEmbarcador(bool digitados) {
    // This rule comes before the typed edits, which are ignored here even with `digitados`.
    if (Campo("REMETENTE") == "CORVELA") {
        db::Query empresa("Data_Base");
        empresa.SQL.Add("SELECT RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3");
        empresa.Open();
        // Without a company 3 the sender stays empty, and the cells that print it are skipped.
        remetente = empresa.Eof() ? std::string() : empresa.FieldByName("RAZAO_SOCIAL").AsString();
        embarcador = "FRIGORIFICO MURLANE LTDA";
        return;
    }
    // An edit holding nothing but blanks counts as not typed; a filled one is taken untrimmed.
    auto digitado = [&](ui::TEdit* e, const char* coluna) {
        return digitados && !Rotinas::TiraEspacos(e->Text()).empty() ? e->Text() : Campo(coluna);
    };
    remetente = digitado(w().edit_remetente, "REMETENTE");
    embarcador = digitado(w().edit_embarcador, "EMBARCADOR");
}

// Prints at linha without asking Cheia, so a full page has to be closed with NovaPagina first.
void GuiaB::ImprimeItem(int descricao, int colunaPeso, int colunaQuantidade, int natureza) {
    rd().ImpF(linha, descricao, Campo("DESCRICAO"), print::comp17, print::clNone);
    rd().ImpF(linha, colunaPeso, Numero(q().FieldByName("PESO").AsFloat(), ",0.000", 15), print::comp17, print::clNone);
    rd().ImpF(linha, colunaQuantidade, Numero(q().FieldByName("QUANTIDADE").AsFloat(), ",0.00", 9), print::comp17,
              print::clNone);
    rd().ImpF(linha, natureza, Campo("NATUREZA_VOLUME"), print::comp17, print::clNone);
    peso += q().FieldByName("PESO").AsFloat();
    quantidade += q().FieldByName("QUANTIDADE").AsFloat();
    ++linha;
}

// Campo reads the row Q_Relatorio stands on, while the sums, the names read earlier and
// notaAnterior come from this struct. Where the query stands when the block prints therefore
// decides the invoice, seal and destination shown.
void GuiaB::ImprimeBloco(const std::vector<CelulaB>& bloco, bool naQuebra) {
    TF_CertificadoInspecao& j = w();
    // Both are needed: the guide must allow the transfer and the box must be ticked. An edit left
    // empty then blanks its cell, as there is no return to the row's value.
    const bool t = transferencia && j.CheckBox2->Checked();
    const Rotinas::TDataHoraDecomposta d = Rotinas::DecompoeDataHora(data);
    for (const CelulaB& c : bloco) {
        std::string texto;
        switch (c.fonteTexto) {
        case FonteB::Notas: texto = Campo("NOTAS"); break;
        case FonteB::NotaAnterior: texto = notaAnterior; break;
        case FonteB::Serie: texto = j.edSerie->Text(); break;
        case FonteB::Peso: texto = Numero(peso, ",0.000", 15); break;
        case FonteB::Quantidade: texto = Numero(quantidade, ",0.00", c.largura ? c.largura : 9); break;
        case FonteB::Graus: texto = j.edGrau1->Text() + " " + j.edGrau2->Text(); break;
        case FonteB::PontoEmbarque: texto = t ? j.edtPontoEmbarque->Text() : Campo("PONTO_EMBARQUE"); break;
        case FonteB::Remetente: texto = t ? j.edtRemetente->Text() : remetente; break;
        case FonteB::RemetenteLido: texto = remetente; break;
        case FonteB::Consignatario: texto = consignatario; break;
        // Three steps: the transfer edit, the row's establishment, then the SIF number, as in
        // "S.I.F 123". The assignment inside the condition keeps the establishment when it is
        // filled.
        case FonteB::Origem:
            if (t) texto = j.edtEstabelecimentoOrigem->Text();
            else if ((texto = Campo("ESTABELECIMENTO_ORIGEM")).empty()) texto = "S.I.F " + Campo("SIF");
            break;
        case FonteB::OrigemPreenchida: texto = Campo("ESTABELECIMENTO_ORIGEM"); break;
        case FonteB::Embarcador: texto = t ? j.edtEmbarcador->Text() : embarcador; break;
        case FonteB::EmbarcadorLido: texto = embarcador; break;
        case FonteB::RemetenteColuna: texto = Campo("REMETENTE"); break;
        case FonteB::EmbarcadorColuna: texto = Campo("EMBARCADOR"); break;
        // A std::string cannot be built from a null pointer, which is what `texto` holds by
        // default.
        case FonteB::Fixo: texto = c.texto ? c.texto : ""; break;
        case FonteB::MeioTransporte: texto = Campo("MEIO_TRANSPORTE"); break;
        case FonteB::Destino: texto = Campo("DESTINO"); break;
        case FonteB::HoraLacre: texto = HoraLacre(j); break;
        case FonteB::LacreSIF: texto = Campo("NUMERO_LACRE") + " / S.I.F " + Campo("SIF"); break;
        case FonteB::Lacre: texto = Campo("NUMERO_LACRE"); break;
        case FonteB::Vias: texto = db::formatFloat("00", j.edVias->Value()); break;
        // Zero copies leave this cell blank, where Vias prints "00".
        case FonteB::ViasPositivas:
            if (j.edVias->Value() > 0) texto = db::formatFloat("00", j.edVias->Value());
            break;
        case FonteB::Cidade: texto = Campo("CIDADE"); break;
        case FonteB::Dia: texto = db::formatFloat("00", d.Dia); break;
        case FonteB::Mes: texto = Rotinas::NomeMes(d.Mes); break;
        // The last two digits, padded: 2005 gives "05".
        case FonteB::Ano2: texto = db::formatFloat("00", d.Ano % 100); break;
        case FonteB::Ano4: texto = db::formatFloat("0000", d.Ano); break;
        }
        // Nothing is sent to the printer for an empty text, so a missing value leaves the form's
        // cell untouched.
        if (texto.empty()) continue;
        rd().ImpF(c.linha, naQuebra && c.colunaNaQuebra ? c.colunaNaQuebra : c.coluna, texto, c.fonte, print::clNone);
    }
}

// The order matters: the block belongs to the page being closed and needs its sums, so it prints
// before Novapagina and before the reset. A page with no other after it needs ImprimeBloco on its
// own.
void GuiaB::NovaPagina(const std::vector<CelulaB>& bloco, bool naQuebra) {
    ImprimeBloco(bloco, naQuebra);
    rd().Novapagina();
    linha = primeiraLinha;
    peso = quantidade = 0;
}

}  // namespace certificados
